// One message of a queue as the editor sees it, and the queue's name in the editor's form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ipc/host_enums.hpp"
#include "ipc/identity.hpp"
#include "ipc/message_queue.hpp"
#include "ipc/queued_message.hpp"
#include "support/json.hpp"

namespace codehost {

struct MessageDto {
  std::string key; // 8 upper-case hexadecimal digits
  std::string id;
  ipc::MessageType kind = ipc::MessageType::Informational;
  std::uint8_t severity = 0;
  std::string text;
  std::optional<std::string> second_level; // only when it holds more than white space; untrimmed
  std::int64_t sent = 0;
  std::string from_user;
  ipc::JobId from_job;
  bool needs_reply = false;
  std::optional<std::string> reply;
  std::optional<std::string> answers; // the key of the message this one answers
  friend bool operator==(const MessageDto&, const MessageDto&) = default;
};

MessageDto message_dto_from_host(ipc::QueuedMessage message);
// {answers?, fromJob, fromUser, id, key, kind, needsReply, reply?, secondLevel?, sent, severity, text}.
json::Value message_to_json(const MessageDto& dto);

// "own", "sysopr" or {library, queue}.
json::Value queue_to_json(const ipc::MessageQueue& queue);

} // namespace codehost
