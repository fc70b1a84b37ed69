/*
 * Maps received frames back to request kinds by searching the protocol's kind table for their
 * service and opcode.
 */
#include "testhost/debug_requests.hpp"

namespace testhost {

// Does not look at the frame's own kind, so callers must keep only Request frames themselves.
std::optional<tev::RequestKind> request_kind(const ReceivedFrame& received) {
  for (std::size_t k = 0; k < tev::kRequestKindCount; ++k) {
    auto kind = static_cast<tev::RequestKind>(k);
    const auto& info = tev::request_kind_info(kind);
    if (info.service == received.frame.service && info.opcode == received.frame.opcode) return kind;
  }
  return std::nullopt;
}

std::vector<tev::RequestKind> request_kinds(const TevHost& host) {
  std::vector<tev::RequestKind> out;
  for (const auto& r : host.requests())
    if (r.frame.kind == tev::FrameKind::Request)
      if (auto kind = request_kind(r)) out.push_back(*kind);
  return out;
}

} // namespace testhost
