/*
 * Maps spool actions to request kinds and bodies, and converts the spool list and read records to
 * and from their wire form. An action's body does not say which action it is: the request kind
 * carries that, so the kind and the body must be made from the same action and the kind given
 * again to decode it. The remaining records are read back in the order they were written, with
 * read errors left in the reader.
 */
#include "tev-client/work/spool_requests.hpp"

namespace tev {

RequestKind spool_action_kind(const SpoolAction& action) {
  // Indexed by the variant's position, so the order must match Hold, Release, Delete, Move in
  // SpoolAction; a Move has index 3 and gives MoveSpooledFile.
  static constexpr RequestKind kinds[] = {RequestKind::HoldSpooledFile, RequestKind::ReleaseSpooledFile,
                                          RequestKind::DeleteSpooledFile, RequestKind::MoveSpooledFile};
  return kinds[action.action.index()];
}

void encode_spool_action(ipc::Writer& w, const SpoolAction& action) {
  ipc::encode(w, action.id);
  // Release and Delete match neither branch, as their body is the id alone.
  if (auto* hold = std::get_if<SpoolAction::Hold>(&action.action)) {
    w.boolean(hold->immediately);
  } else if (auto* move = std::get_if<SpoolAction::Move>(&action.action)) {
    ipc::encode(w, move->outq);
    w.boolean(move->first);
  }
}

std::optional<SpoolAction> decode_spool_action(RequestKind kind, ipc::Reader& r) {
  SpoolAction action;
  // The id comes first for all four kinds and is read before the kind is looked at, so the reader
  // has moved on even when the result is nullopt.
  action.id = ipc::decode<ipc::SpooledFileId>(r);
  switch (kind) {
  case RequestKind::HoldSpooledFile: action.action = SpoolAction::Hold{r.boolean()}; break;
  case RequestKind::ReleaseSpooledFile: action.action = SpoolAction::Release{}; break;
  case RequestKind::DeleteSpooledFile: action.action = SpoolAction::Delete{}; break;
  case RequestKind::MoveSpooledFile: {
    // The braces set the flag to false, since Move gives it no default of its own.
    SpoolAction::Move move{};
    move.outq = ipc::decode<ipc::ObjectName>(r);
    move.first = r.boolean();
    action.action = std::move(move);
    break;
  }
  // Only a foreign kind ends here. A body that cannot be read still yields an action, so the
  // caller must check the reader as well.
  default: return std::nullopt;
  }
  return action;
}

} // namespace tev

namespace ipc {

void Wire<tev::OutputQueueListRequest>::encode(Writer& w, const tev::OutputQueueListRequest& v) {
  w.text(v.library);
  w.u32(v.offset);
  w.u32(v.limit);
}

tev::OutputQueueListRequest Wire<tev::OutputQueueListRequest>::decode(Reader& r) {
  tev::OutputQueueListRequest v;
  v.library = r.text();
  v.offset = r.u32();
  v.limit = r.u32();
  return v;
}

void Wire<tev::OutputQueueItem>::encode(Writer& w, const tev::OutputQueueItem& v) {
  ipc::encode(w, v.queue);
  w.text(v.text);
  w.u32(v.files);
  w.text(v.writer);
  w.boolean(v.held);
}

tev::OutputQueueItem Wire<tev::OutputQueueItem>::decode(Reader& r) {
  tev::OutputQueueItem v;
  v.queue = ipc::decode<ObjectName>(r);
  v.text = r.text();
  v.files = r.u32();
  v.writer = r.text();
  v.held = r.boolean();
  return v;
}

void Wire<tev::SpooledFileListRequest>::encode(Writer& w, const tev::SpooledFileListRequest& v) {
  w.text(v.filter.user);
  // All four filters are written even when absent, so their places in the record stay fixed and a
  // missing filter differs from an empty text.
  ipc::encode(w, v.filter.outq);
  ipc::encode(w, v.filter.status);
  ipc::encode(w, v.filter.user_data);
  ipc::encode(w, v.filter.form_type);
  w.u32(v.offset);
  w.u32(v.limit);
}

tev::SpooledFileListRequest Wire<tev::SpooledFileListRequest>::decode(Reader& r) {
  tev::SpooledFileListRequest v;
  v.filter.user = r.text();
  v.filter.outq = ipc::decode<std::optional<ObjectName>>(r);
  v.filter.status = ipc::decode<std::optional<SpoolStatus>>(r);
  v.filter.user_data = ipc::decode<std::optional<std::string>>(r);
  v.filter.form_type = ipc::decode<std::optional<std::string>>(r);
  v.offset = r.u32();
  v.limit = r.u32();
  return v;
}

void Wire<tev::SpoolReadRequest>::encode(Writer& w, const tev::SpoolReadRequest& v) {
  ipc::encode(w, v.id);
  ipc::encode(w, v.format);
  // The page range is sent as it stands: a last page of 0 passes through unchanged, and nothing
  // here compares it with the first page.
  w.u32(v.first_page);
  w.u32(v.last_page);
}

tev::SpoolReadRequest Wire<tev::SpoolReadRequest>::decode(Reader& r) {
  tev::SpoolReadRequest v;
  v.id = ipc::decode<SpooledFileId>(r);
  v.format = ipc::decode<tev::ReadFormat>(r);
  v.first_page = r.u32();
  v.last_page = r.u32();
  return v;
}

void Wire<tev::SpoolReadReply>::encode(Writer& w, const tev::SpoolReadReply& v) {
  ipc::encode(w, v.format);
  w.u32(v.pages);
  w.bytes(v.data.bytes());
}

tev::SpoolReadReply Wire<tev::SpoolReadReply>::decode(Reader& r) {
  tev::SpoolReadReply v;
  v.format = ipc::decode<tev::ReadFormat>(r);
  v.pages = r.u32();
  // The contents go straight into the wiping buffer; reading them as a text first would leave an
  // ordinary copy behind.
  v.data = r.secret_bytes();
  return v;
}

} // namespace ipc
