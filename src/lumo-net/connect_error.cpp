/*
 * Builds the text of a ConnectError by visiting its variant. Visitor has one overload for each
 * alternative, so a new alternative does not compile until its wording is added here, and the
 * comment on text() lists the same wordings.
 */
#include "lumo-net/connect_error.hpp"

namespace net {

std::string ConnectError::text() const {
  struct Visitor {
    std::string operator()(const NotFound& e) const { return "host " + e.host + " not found"; }
    std::string operator()(const Refused& e) const { return "connection to " + e.host + " refused"; }
    std::string operator()(const TimedOut& e) const { return "connection to " + e.host + " timed out"; }
    std::string operator()(const Failed& e) const { return "connection to " + e.host + " failed: " + e.io_error; }
    std::string operator()(const Tls& e) const { return e.text; }
    std::string operator()(const NotTrusted& e) const { return "certificate is not trusted: " + e.reason; }
  };
  return std::visit(Visitor{}, detail);
}

} // namespace net
