/*
 * Converts the message-queue requests to and from their wire form, field by field in the same
 * order on both sides. A send request nests a recipient, which is a tag byte followed by a queue
 * or a profile name. Errors are recorded in the reader while a record is still returned, so the
 * caller must check the reader before using the result.
 */
#include "tev-client/work/message_requests.hpp"

namespace ipc {

void Wire<tev::MessagePageRequest>::encode(Writer& w, const tev::MessagePageRequest& v) {
  ipc::encode(w, v.queue);
  w.boolean(v.newest_first);
  w.u32(v.offset);
  w.u32(v.limit);
}

tev::MessagePageRequest Wire<tev::MessagePageRequest>::decode(Reader& r) {
  tev::MessagePageRequest v;
  v.queue = ipc::decode<MessageQueue>(r);
  v.newest_first = r.boolean();
  v.offset = r.u32();
  v.limit = r.u32();
  return v;
}

void Wire<tev::ReplyMessageRequest>::encode(Writer& w, const tev::ReplyMessageRequest& v) {
  ipc::encode(w, v.queue);
  // The key goes out without a length in front, which is why the reader asks for exactly 4 bytes.
  w.raw(v.key);
  w.text(v.reply);
}

tev::ReplyMessageRequest Wire<tev::ReplyMessageRequest>::decode(Reader& r) {
  tev::ReplyMessageRequest v;
  v.queue = ipc::decode<MessageQueue>(r);
  v.key = r.fixed<4>();
  v.reply = r.text();
  return v;
}

// A u32 count, then 4 raw bytes per key.
void Wire<tev::RemoveMessagesRequest>::encode(Writer& w, const tev::RemoveMessagesRequest& v) {
  ipc::encode(w, v.queue);
  ipc::encode(w, v.keys);
}

tev::RemoveMessagesRequest Wire<tev::RemoveMessagesRequest>::decode(Reader& r) {
  tev::RemoveMessagesRequest v;
  v.queue = ipc::decode<MessageQueue>(r);
  v.keys = ipc::decode<std::vector<MessageKey>>(r);
  return v;
}

void Wire<tev::Recipient>::encode(Writer& w, const tev::Recipient& v) {
  if (auto* queue = std::get_if<MessageQueue>(&v.value)) {
    w.u8(0);
    ipc::encode(w, *queue);
  } else {
    w.u8(1);
    w.text(std::get<tev::Recipient::User>(v.value).profile);
  }
}

tev::Recipient Wire<tev::Recipient>::decode(Reader& r) {
  tev::Recipient v;
  switch (std::uint8_t tag = r.u8()) {
  case 0: v.value = ipc::decode<MessageQueue>(r); break;
  case 1: v.value = tev::Recipient::User{r.text()}; break;
  default:
    // The first failure is kept: a tag is called unknown only if it was really read. With a tag of
    // 2 the recipient keeps its default value, an empty-constructed queue, and only the reader
    // shows the error.
    if (!r.failed()) r.fail_unknown_tag(tag, "Recipient");
  }
  return v;
}

void Wire<tev::SendMessageRequest>::encode(Writer& w, const tev::SendMessageRequest& v) {
  ipc::encode(w, v.to);
  w.text(v.text);
  // This flag takes four bytes, unlike newest_first above, so boolean() would not do here.
  w.u32(v.inquiry ? 1 : 0);
}

tev::SendMessageRequest Wire<tev::SendMessageRequest>::decode(Reader& r) {
  tev::SendMessageRequest v;
  v.to = ipc::decode<tev::Recipient>(r);
  v.text = r.text();
  std::uint32_t inquiry = r.u32();
  // The range is checked by hand because a u32 can hold more than 0 or 1; a 2 fails as an unknown
  // tag for bool, and the field is then left false.
  if (inquiry > 1 && !r.failed()) r.fail_unknown_tag(inquiry, "bool");
  v.inquiry = inquiry == 1;
  return v;
}

} // namespace ipc
