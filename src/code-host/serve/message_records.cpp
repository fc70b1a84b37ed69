#include "code-host/serve/message_records.hpp"

#include <array>

#include "support/white_space.hpp"

namespace codehost {

std::optional<std::string> second_level_text(std::string help) {
  if (support::is_blank(help)) return std::nullopt;
  return help;
}

MessageRecord message_record(tev::ServerMessage message) {
  return MessageRecord{std::move(message.id), std::move(message.text), second_level_text(std::move(message.help)),
                       message.severity};
}

std::vector<MessageRecord> server_messages_to_records(std::vector<tev::ServerMessage> messages) {
  std::vector<MessageRecord> out;
  out.reserve(messages.size());
  for (auto& message : messages) out.push_back(message_record(std::move(message)));
  return out;
}

json::Value message_record_to_json(const MessageRecord& record) {
  json::Value out = json::Value::object({{"id", record.id}, {"text", record.text}});
  if (record.second_level) out.set("secondLevel", *record.second_level);
  insert_severity(out, record.severity);
  return out;
}

void insert_messages(json::Value& object, const std::vector<MessageRecord>& records) {
  json::Array items;
  items.reserve(records.size());
  for (const auto& record : records) items.push_back(message_record_to_json(record));
  object.set("messages", json::Value(std::move(items)));
}

void insert_severity(json::Value& object, std::uint8_t severity) { object.set("severity", static_cast<unsigned>(severity)); }

void insert_kind(json::Value& object, std::string_view kind) { object.set("kind", kind); }

std::string_view message_kind_word(ipc::MessageType type) {
  static constexpr std::array<std::string_view, 8> kWords{"informational", "inquiry", "reply",  "completion",
                                                          "diagnostic",    "escape",  "notify", "senderCopy"};
  auto i = static_cast<std::size_t>(type);
  // The codec refuses any other byte; a value outside the table cannot reach here from the wire.
  return i < kWords.size() ? kWords[i] : kWords[0];
}

void put_message_kind(json::Value& object, ipc::MessageType type) { insert_kind(object, message_kind_word(type)); }

} // namespace codehost
