// What a test reads of the debug requests a test host received: each one's kind, and its
// payload decoded as the record of that kind.
#pragma once

#include <optional>
#include <vector>

#include "ipc/wire.hpp"
#include "testhost/tev_host.hpp"
#include "tev-client/protocol/request_kind.hpp"

namespace testhost {

// The request kind of a received frame; nothing for a frame that is no known request.
std::optional<tev::RequestKind> request_kind(const ReceivedFrame& received);

// The kinds of the received requests, in order (Ping left out, as `requests()` does).
std::vector<tev::RequestKind> request_kinds(const TevHost& host);

// The payload of every received request of the kind, decoded as T, in order; a payload that does
// not decode is left out.
template <class T> std::vector<T> request_payloads(const TevHost& host, tev::RequestKind kind) {
  std::vector<T> out;
  for (const auto& r : host.requests())
    if (r.frame.kind == tev::FrameKind::Request && request_kind(r) == kind)
      if (auto decoded = ipc::decode_record<T>(r.frame.payload.bytes())) out.push_back(std::move(*decoded));
  return out;
}

} // namespace testhost
