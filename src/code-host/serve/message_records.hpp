// Host messages as the editor sees them, and the small builders that every serve record showing
// one uses: the message record ({id, secondLevel, severity, text}), the messages list, the
// severity and kind members, and the words of a message's type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ipc/host_enums.hpp"
#include "support/json.hpp"
#include "tev-client/protocol/server_message.hpp"

namespace codehost {

// A second-level text counts only when it holds a character that is not white space; it is then
// kept as sent, untrimmed.
std::optional<std::string> second_level_text(std::string help);

struct MessageRecord {
  std::string id;
  std::string text;
  std::optional<std::string> second_level;
  std::uint8_t severity = 0;
  friend bool operator==(const MessageRecord&, const MessageRecord&) = default;
};

MessageRecord message_record(tev::ServerMessage message);
// One record per host message, in order; the substitution data is dropped.
std::vector<MessageRecord> server_messages_to_records(std::vector<tev::ServerMessage> messages);

// {id, secondLevel (when present), severity, text}.
json::Value message_record_to_json(const MessageRecord& record);
// Adds "messages": the records' objects in order (an empty array for none).
void insert_messages(json::Value& object, const std::vector<MessageRecord>& records);
// Adds "severity" with the number.
void insert_severity(json::Value& object, std::uint8_t severity);
// Adds "kind" with the text.
void insert_kind(json::Value& object, std::string_view kind);

// "informational", "inquiry", "reply", "completion", "diagnostic", "escape", "notify",
// "senderCopy".
std::string_view message_kind_word(ipc::MessageType type);
// Adds "kind" with the type's word.
void put_message_kind(json::Value& object, ipc::MessageType type);

} // namespace codehost
