// The message record of the DDS compiler and the one way messages are made. A compile never
// stops at a problem: every check appends a CompileMessage to the compile's list, in the order
// the checks run; the list is never sorted or de-duplicated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "dds/messages/message_table.hpp"

namespace dds {

struct CompileMessage {
  std::optional<std::size_t> record; // 0-based source record; none for the whole source
  std::string text;
  std::string id;                    // "DDS0101"
  std::uint8_t severity = 2;         // 1 warning, 2 error, 3 severe error

  bool operator==(const CompileMessage&) const = default;
};

using Messages = std::vector<CompileMessage>;

// A template of the message table filled with values: {} plain, {:>n} and {:<n} padded with
// blanks, {:02} with zeros; a value wider than its field is written whole and pushes the rest
// of the text to the right.
template <class... Args>
std::string format_message(std::string_view text, const Args&... args) {
  return fmt::vformat(text, fmt::make_format_args(args...));
}

// Appends the message id with its template filled and its severity, at record (none for a
// message about the whole source).
template <class... Args>
void push_message(Messages& messages, MessageId id, std::optional<std::size_t> record,
                  const Args&... args) {
  const MessageSpec& spec = message_spec(id);
  messages.push_back(
      CompileMessage{record, format_message(spec.text, args...), std::string(spec.name), spec.severity});
}

// The highest severity of the list; 0 for an empty list.
std::uint8_t highest_severity(const Messages& messages);

} // namespace dds
