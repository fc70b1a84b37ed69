// The host's answer to the greeting: the protocol version it chose, its name and release, the
// services it offers, a list of texts and the sign-on methods it accepts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ipc/host_enums.hpp"
#include "ipc/wire.hpp"
#include "support/secret_bytes.hpp"
#include "tev-client/protocol/service.hpp"

namespace tev {

// The client's name and version in the greeting.
inline constexpr std::string_view kClientName = "Orvex Access for Desktop";
inline constexpr std::string_view kClientVersion = "1.1.0";

// Fields in wire order.
struct HelloReply {
  std::uint16_t version = 0;
  std::string system_name;
  std::string system_release;
  std::vector<Service> services;
  std::vector<std::string> texts;
  std::vector<ipc::SignOnMethod> sign_on_methods;
  friend bool operator==(const HelloReply&, const HelloReply&) = default;
};

// The greeting's payload: the offered version range, the client's name and version, a 32-bit 0.
support::SecretBytes hello_payload(std::uint16_t min_version, std::uint16_t max_version);

} // namespace tev

template <> struct ipc::Wire<tev::HelloReply> {
  static void encode(Writer& w, const tev::HelloReply& v);
  static tev::HelloReply decode(Reader& r);
};
