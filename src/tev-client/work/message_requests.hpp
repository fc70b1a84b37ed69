// The records of the message-queue requests: a page of a queue's messages, replying to one
// message, removing messages and sending one. A message key is the host's 4 bytes, sent as they
// stand and never read as a number. Fields in wire order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ipc/message_queue.hpp"
#include "ipc/queued_message.hpp"
#include "ipc/wire.hpp"

namespace tev {

// ListMessages: `limit` messages of the queue from message `offset`, newest or oldest first.
// The reply is a ListPage of QueuedMessage.
struct MessagePageRequest {
  ipc::MessageQueue queue;
  bool newest_first = true;
  std::uint32_t offset = 0;
  std::uint32_t limit = 0;
  friend bool operator==(const MessagePageRequest&, const MessagePageRequest&) = default;
};

// ReplyMessage: the reply text to the inquiry message `key` on the queue.
struct ReplyMessageRequest {
  ipc::MessageQueue queue;
  ipc::MessageKey key{};
  std::string reply;
  friend bool operator==(const ReplyMessageRequest&, const ReplyMessageRequest&) = default;
};

// RemoveMessages: the messages of these keys, in the caller's order.
struct RemoveMessagesRequest {
  ipc::MessageQueue queue;
  std::vector<ipc::MessageKey> keys;
  friend bool operator==(const RemoveMessagesRequest&, const RemoveMessagesRequest&) = default;
};

// Whom a sent message goes to: a message queue (tag 0) or a user profile (tag 1).
struct Recipient {
  struct User {
    std::string profile;
    friend bool operator==(const User&, const User&) = default;
  };
  std::variant<ipc::MessageQueue, User> value;
  friend bool operator==(const Recipient&, const Recipient&) = default;
};

// SendMessage: an informational message, or an inquiry that awaits a reply. The reply is the
// sent message's key when the host gives one (an optional 4-byte key).
struct SendMessageRequest {
  Recipient to;
  std::string text;
  bool inquiry = false; // a u32 of 0 or 1 on the wire
  friend bool operator==(const SendMessageRequest&, const SendMessageRequest&) = default;
};

} // namespace tev

template <> struct ipc::Wire<tev::MessagePageRequest> {
  static void encode(Writer& w, const tev::MessagePageRequest& v);
  static tev::MessagePageRequest decode(Reader& r);
};
template <> struct ipc::Wire<tev::ReplyMessageRequest> {
  static void encode(Writer& w, const tev::ReplyMessageRequest& v);
  static tev::ReplyMessageRequest decode(Reader& r);
};
template <> struct ipc::Wire<tev::RemoveMessagesRequest> {
  static void encode(Writer& w, const tev::RemoveMessagesRequest& v);
  static tev::RemoveMessagesRequest decode(Reader& r);
};
template <> struct ipc::Wire<tev::Recipient> {
  static void encode(Writer& w, const tev::Recipient& v);
  static tev::Recipient decode(Reader& r);
};
template <> struct ipc::Wire<tev::SendMessageRequest> {
  static void encode(Writer& w, const tev::SendMessageRequest& v);
  static tev::SendMessageRequest decode(Reader& r);
};
