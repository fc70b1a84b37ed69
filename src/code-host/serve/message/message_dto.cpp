#include "code-host/serve/message/message_dto.hpp"

#include "code-host/serve/message/message_params.hpp"
#include "code-host/serve/message_records.hpp"
#include "code-host/serve/spool_job_records.hpp"

namespace codehost {

MessageDto message_dto_from_host(ipc::QueuedMessage message) {
  MessageDto dto;
  dto.key = message_key_text(message.key);
  dto.id = std::move(message.id);
  dto.kind = message.kind;
  dto.severity = message.severity;
  dto.text = std::move(message.text);
  dto.second_level = second_level_text(std::move(message.help));
  dto.sent = message.sent;
  dto.from_user = std::move(message.from_user);
  dto.from_job = std::move(message.from_job);
  dto.needs_reply = message.needs_reply;
  dto.reply = std::move(message.reply);
  if (message.answers) dto.answers = message_key_text(*message.answers);
  return dto;
}

json::Value message_to_json(const MessageDto& dto) {
  json::Value out = json::Value::object({{"key", dto.key}, {"id", dto.id}});
  put_message_kind(out, dto.kind);
  insert_severity(out, dto.severity);
  out.set("text", dto.text);
  if (dto.second_level) out.set("secondLevel", *dto.second_level);
  out.set("sent", static_cast<long long>(dto.sent));
  out.set("fromUser", dto.from_user);
  put_job_member(out, "fromJob", dto.from_job);
  out.set("needsReply", dto.needs_reply);
  if (dto.reply) out.set("reply", *dto.reply);
  if (dto.answers) out.set("answers", *dto.answers);
  return out;
}

json::Value queue_to_json(const ipc::MessageQueue& queue) {
  if (std::holds_alternative<ipc::MessageQueue::Own>(queue.value)) return json::Value("own");
  if (std::holds_alternative<ipc::MessageQueue::SystemOperator>(queue.value)) return json::Value("sysopr");
  const auto& named = std::get<ipc::MessageQueue::Named>(queue.value);
  return json::Value::object({{"library", named.queue.library}, {"queue", named.queue.name}});
}

} // namespace codehost
