// How the editor names message queues, recipients and message keys, and the params records of the
// messages methods, with their readers and the checks that turn them into the host's forms.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host-rpc/rpc_error.hpp"
#include "ipc/message_queue.hpp"
#include "ipc/queued_message.hpp"
#include "support/json.hpp"
#include "support/json_decode.hpp"
#include "tev-client/work/message_requests.hpp"

namespace codehost {

// A queue as the editor names it: the word "own" or "sysopr" (any other string is read, then
// refused by to_message_queue), or {library, queue}. An untagged choice: a value that fits neither
// form is "data did not match any variant of untagged enum QueueDto".
struct QueueDto {
  struct Named {
    std::string library;
    std::string queue;
    friend bool operator==(const Named&, const Named&) = default;
  };
  std::variant<std::string, Named> value;
  friend bool operator==(const QueueDto&, const QueueDto&) = default;
};

// Whom messages.send writes to: {profile} (tried first) or {queue: QueueDto}.
struct RecipientDto {
  struct Profile {
    std::string profile;
    friend bool operator==(const Profile&, const Profile&) = default;
  };
  struct Queue {
    QueueDto queue;
    friend bool operator==(const Queue&, const Queue&) = default;
  };
  std::variant<Profile, Queue> value;
  friend bool operator==(const RecipientDto&, const RecipientDto&) = default;
};

json::Decoded<QueueDto> read_queue_dto(const json::Value& value);
json::Decoded<RecipientDto> read_recipient_dto(const json::Value& value);

// "own" and "sysopr" exactly; {library, queue} trimmed ("queue.library is empty" first, then
// "queue.queue is empty"), letter case kept. Any other word is refused, quoted.
std::expected<ipc::MessageQueue, rpc::RpcError> to_message_queue(const QueueDto& dto);
// A profile trimmed ("to.profile is empty" when blank), or the queue's conversion.
std::expected<tev::Recipient, rpc::RpcError> to_recipient(const RecipientDto& dto);

// Eight hexadecimal digits, either case, white space around them allowed; the refusal repeats the
// key as it was sent.
std::expected<ipc::MessageKey, rpc::RpcError> parse_message_key(std::string_view text);
// Eight upper-case hexadecimal digits, first byte first.
std::string message_key_text(const ipc::MessageKey& key);

// messages.watch, messages.unwatch, messages.canRead: {name, queue} or exactly [name, queue].
struct QueueParams {
  std::string name;
  QueueDto queue;
};
// messages.send: {name, to, text, inquiry}; an array of 3 or 4. inquiry may be left off, not null.
struct SendParams {
  std::string name;
  RecipientDto to;
  std::string text;
  bool inquiry = false;
};
// messages.list: {name, queue, newestFirst}; an array of 2 or 3. newestFirst may be left off, not null.
struct MessageListParams {
  std::string name;
  QueueDto queue;
  bool newest_first = false;
};
// messages.remove: {name, queue, keys}, exactly 3.
struct RemoveParams {
  std::string name;
  QueueDto queue;
  std::vector<std::string> keys;
};
// messages.reply: {name, queue, key, reply}, exactly 4.
struct ReplyParams {
  std::string name;
  QueueDto queue;
  std::string key;
  std::string reply;
};

json::Decoded<QueueParams> read_queue_params(json::Value& params);
json::Decoded<SendParams> read_send_params(json::Value& params);
json::Decoded<MessageListParams> read_message_list_params(json::Value& params);
json::Decoded<RemoveParams> read_remove_params(json::Value& params);
json::Decoded<ReplyParams> read_reply_params(json::Value& params);

} // namespace codehost
