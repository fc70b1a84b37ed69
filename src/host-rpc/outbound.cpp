/*
 * Sends framed messages through one sink shared by its callers. write_message serialises and hands
 * over to write_body, which takes the lock and then writes header, body and flush in that order,
 * so two threads cannot interleave their frames.
 */
#include "host-rpc/outbound.hpp"

#include "host-rpc/framing.hpp"

namespace rpc {

Outbound::Outbound(std::unique_ptr<support::ByteSink> sink) : state_(State{std::move(sink), std::nullopt}) {}

std::expected<void, support::IoError> Outbound::write_message(const json::Value& message) {
  return write_body(json::write(message));
}

std::expected<void, support::IoError> Outbound::write_body(std::string_view body) {
  auto guard = state_.lock();
  if (!guard) return std::unexpected(support::IoError{support::IoError::Kind::Other, "outbound writer poisoned"});
  State& s = **guard;
  // Checked before any byte goes out, as bytes after a torn frame would be read as part of it.
  if (s.broken) return std::unexpected(*s.broken);
  auto fail = [&](support::IoError e) -> std::expected<void, support::IoError> {
    // The error is copied here before the return moves it away.
    s.broken = e;
    return std::unexpected(std::move(e));
  };
  if (auto r = s.sink->write_all(frame_header(body.size())); !r) return fail(r.error());
  if (auto r = s.sink->write_all(body); !r) return fail(r.error());
  if (auto r = s.sink->flush(); !r) return fail(r.error());
  return {};
}

} // namespace rpc
