// The host's SystemInfo and JobInfo replies, and the host description the serve layer shows,
// read from the first together with the connection's protocol version.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ipc/identity.hpp"
#include "ipc/wire.hpp"

namespace tev {

struct TextTriple {
  std::string first;
  std::string second;
  std::string third;
  friend bool operator==(const TextTriple&, const TextTriple&) = default;
};

// Fields in wire order.
struct SystemInfo {
  std::string name;
  std::string product;
  std::string version;
  std::string serial; // empty: not known
  std::uint64_t number = 0;
  std::vector<TextTriple> properties; // ("model", value, ...) names the model
  friend bool operator==(const SystemInfo&, const SystemInfo&) = default;
};

struct HostInfo {
  std::string name;
  std::string product;
  std::string version;
  std::optional<std::string> serial;
  std::optional<std::string> model;
  std::uint16_t tev = 0; // the protocol version of the connection
  friend bool operator==(const HostInfo&, const HostInfo&) = default;
};

// The serial when it is not empty; the model is the second text of the first property whose
// first text is "model", when that is not empty.
HostInfo host_info(const SystemInfo& info, std::uint16_t tev_version);

// The host job that serves the connection, and one further text.
struct JobInfo {
  ipc::JobId job;
  std::string text;
  friend bool operator==(const JobInfo&, const JobInfo&) = default;
};

} // namespace tev

template <> struct ipc::Wire<tev::TextTriple> {
  static void encode(Writer& w, const tev::TextTriple& v);
  static tev::TextTriple decode(Reader& r);
};
template <> struct ipc::Wire<tev::SystemInfo> {
  static void encode(Writer& w, const tev::SystemInfo& v);
  static tev::SystemInfo decode(Reader& r);
};
template <> struct ipc::Wire<tev::JobInfo> {
  static void encode(Writer& w, const tev::JobInfo& v);
  static tev::JobInfo decode(Reader& r);
};
