/*
 * Copies and wipes the 32-byte session token and turns a sign-on reply into a SignOnRecord and
 * back. The record's encoder and decoder list the fields in the same order, token first, and must
 * change together.
 */
#include "tev-client/session/sign_on_record.hpp"

#include <cstring>

#include "support/secret_bytes.hpp"
#include "tev-client/conn/exchange.hpp"

namespace tev {

SessionToken::SessionToken(std::span<const std::uint8_t, kSize> bytes) {
  std::memcpy(bytes_.data(), bytes.data(), kSize);
}

// Moving an array copies it, so the source still holds the token until it is wiped here.
SessionToken::SessionToken(SessionToken&& other) noexcept : bytes_(other.bytes_) { other.wipe(); }

SessionToken& SessionToken::operator=(const SessionToken& other) {
  if (this != &other) bytes_ = other.bytes_;
  return *this;
}

SessionToken& SessionToken::operator=(SessionToken&& other) noexcept {
  // Without this test a self-move would wipe the token it is meant to keep.
  if (this != &other) {
    bytes_ = other.bytes_;
    other.wipe();
  }
  return *this;
}

void SessionToken::wipe() noexcept { support::wipe(bytes_.data(), kSize); }

std::expected<SignOnRecord, HostError> decode_sign_on_reply(Frame&& reply) {
  return read_reply<SignOnRecord>(std::move(reply));
}

} // namespace tev

namespace ipc {

tev::SessionToken Wire<tev::SessionToken>::decode(Reader& r) {
  auto raw = r.raw(tev::SessionToken::kSize);
  // first<32>() needs at least 32 bytes; a shorter span, say 20, gives an all-zero token instead
  // of undefined behaviour.
  if (raw.size() != tev::SessionToken::kSize) return {};
  return tev::SessionToken(raw.first<tev::SessionToken::kSize>());
}

void Wire<tev::SignOnRecord>::encode(Writer& w, const tev::SignOnRecord& v) {
  ipc::encode(w, v.token);
  w.u32(v.number);
  w.text(v.user);
  w.text(v.description);
  w.u16(v.code);
  w.text(v.detail1);
  w.text(v.detail2);
  w.text(v.detail3);
  ipc::encode(w, v.details);
}

tev::SignOnRecord Wire<tev::SignOnRecord>::decode(Reader& r) {
  tev::SignOnRecord v;
  v.token = ipc::decode<tev::SessionToken>(r);
  v.number = r.u32();
  v.user = r.text();
  v.description = r.text();
  v.code = r.u16();
  v.detail1 = r.text();
  v.detail2 = r.text();
  v.detail3 = r.text();
  v.details = ipc::decode<std::vector<std::string>>(r);
  return v;
}

} // namespace ipc
