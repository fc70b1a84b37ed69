#include "tev-client/protocol/close_reason.hpp"

namespace tev {

std::string CloseReason::text() const {
  struct Visitor {
    std::string operator()(const BySystem&) const { return "by the system"; }
    std::string operator()(const ServerEnds&) const { return "the server is ending"; }
    std::string operator()(const ByProgram&) const { return "by this program"; }
    std::string operator()(const UnreadableFrame& r) const { return "unreadable frame: " + r.text; }
    std::string operator()(const OversizedReply& r) const {
      return "the reply to request " + std::to_string(r.id) + " was too large";
    }
  };
  return std::visit(Visitor{}, detail);
}

} // namespace tev
