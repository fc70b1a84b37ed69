/*
 * Carries a queued message to and from the wire, field by field in one fixed order. A failed read
 * leaves the later fields empty, and the caller learns of it from the reader.
 */
#include "ipc/queued_message.hpp"

namespace ipc {

void Wire<QueuedMessage>::encode(Writer& w, const QueuedMessage& v) {
  ipc::encode(w, v.key);
  w.text(v.id);
  ipc::encode(w, v.kind);
  w.u8(v.severity);
  w.text(v.text);
  w.text(v.help);
  w.i64(v.sent);
  w.text(v.from_user);
  ipc::encode(w, v.from_job);
  w.boolean(v.needs_reply);
  ipc::encode(w, v.reply);
  ipc::encode(w, v.answers);
}

QueuedMessage Wire<QueuedMessage>::decode(Reader& r) {
  QueuedMessage v;
  v.key = r.fixed<4>();
  v.id = r.text();
  v.kind = ipc::decode<MessageType>(r);
  v.severity = r.u8();
  v.text = r.text();
  v.help = r.text();
  v.sent = r.i64();
  v.from_user = r.text();
  v.from_job = ipc::decode<JobId>(r);
  v.needs_reply = r.boolean();
  // A presence byte precedes the value: a reply of "OK" takes 1 + 4 + 2 = 7 bytes, an absent one a
  // single byte.
  v.reply = ipc::decode<std::optional<std::string>>(r);
  v.answers = ipc::decode<std::optional<MessageKey>>(r);
  return v;
}

} // namespace ipc
