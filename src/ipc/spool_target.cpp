/*
 * Writes and reads a spool target as a tag byte followed by either an object name or a profile
 * text.
 */
#include "ipc/spool_target.hpp"

namespace ipc {

void Wire<SpoolTarget>::encode(Writer& w, const SpoolTarget& v) {
  // The variant index is the tag, so the order of Queue and User must match the cases in decode.
  w.u8(static_cast<std::uint8_t>(v.value.index()));
  if (auto* q = std::get_if<SpoolTarget::Queue>(&v.value)) ipc::encode(w, q->outq);
  else w.text(std::get<SpoolTarget::User>(v.value).profile);
}

SpoolTarget Wire<SpoolTarget>::decode(Reader& r) {
  std::uint8_t tag = r.u8();
  if (r.failed()) return {};
  switch (tag) {
  case 0: return {SpoolTarget::Queue{ipc::decode<ObjectName>(r)}};
  case 1: return {SpoolTarget::User{r.text()}};
  }
  // Reached for a tag of 2 or more; the default target returned next is no valid result.
  r.fail_unknown_tag(tag, "SpoolTarget");
  return {};
}

} // namespace ipc
