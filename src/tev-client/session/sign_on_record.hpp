// What the host returns when it accepts a sign-on, a password change, a resume or an attach:
// the 32-byte session token (the key to resume the session or attach to its job) and the
// session's details. The token is wiped whenever it is dropped or replaced.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "ipc/wire.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace tev {

class SessionToken {
public:
  static constexpr std::size_t kSize = 32;
  SessionToken() = default;
  explicit SessionToken(std::span<const std::uint8_t, kSize> bytes);
  SessionToken(const SessionToken& other) : SessionToken(other.bytes()) {}
  SessionToken(SessionToken&& other) noexcept;
  SessionToken& operator=(const SessionToken& other);
  SessionToken& operator=(SessionToken&& other) noexcept;
  ~SessionToken() { wipe(); }

  std::span<const std::uint8_t, kSize> bytes() const { return bytes_; }
  void wipe() noexcept;

  friend bool operator==(const SessionToken& a, const SessionToken& b) { return a.bytes_ == b.bytes_; }

private:
  std::array<std::uint8_t, kSize> bytes_{};
};

// Fields in wire order. Only the token and the user are read; the rest is kept as it came.
struct SignOnRecord {
  SessionToken token;
  std::uint32_t number = 0;
  std::string user; // the user profile as the host spells it
  std::string description;
  std::uint16_t code = 0;
  std::string detail1;
  std::string detail2;
  std::string detail3;
  std::vector<std::string> details;
  friend bool operator==(const SignOnRecord&, const SignOnRecord&) = default;
};

// A status other than Ok gives failed_reply_error; otherwise the record, which must end the
// payload. The payload is wiped in every case.
std::expected<SignOnRecord, HostError> decode_sign_on_reply(Frame&& reply);

} // namespace tev

template <> struct ipc::Wire<tev::SessionToken> {
  static void encode(Writer& w, const tev::SessionToken& v) { w.raw(v.bytes()); }
  static tev::SessionToken decode(Reader& r);
};
template <> struct ipc::Wire<tev::SignOnRecord> {
  static void encode(Writer& w, const tev::SignOnRecord& v);
  static tev::SignOnRecord decode(Reader& r);
};
