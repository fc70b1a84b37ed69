#include "cmd/model/definition.hpp"

#include "support/unsigned_number.hpp"

namespace cmd {

std::optional<std::uint8_t> type_code(std::string_view value) {
  for (std::size_t i = 0; i < kTypeValues.size(); ++i)
    if (kTypeValues[i] == value) return static_cast<std::uint8_t>(i);
  if (value == kHexTypeValue) return kHex;
  return std::nullopt;
}

std::string_view ParmType::text() const {
  if (code < kTypeValues.size()) return kTypeValues[code];
  if (code == kHex) return kHexTypeValue;
  return label;
}

std::size_t MemberList::size() const { return members_ ? members_->size() : 0; }
const ParmDefinition& MemberList::operator[](std::size_t i) const { return (*members_)[i]; }
const ParmDefinition* MemberList::begin() const { return members_ ? members_->data() : nullptr; }
const ParmDefinition* MemberList::end() const { return members_ ? members_->data() + members_->size() : nullptr; }
bool MemberList::operator==(const MemberList& other) const {
  if (members_ == other.members_) return true;
  if (size() != other.size()) return false;
  for (std::size_t i = 0; i < size(); ++i)
    if (!((*this)[i] == other[i])) return false;
  return true;
}

CmdMessage with_line_prefix(CmdMessage message, std::uint64_t line) {
  message.text = "Line " + std::to_string(line) + ": " + message.text;
  return message;
}

std::optional<std::pair<std::uint32_t, std::string_view>> cmd_line_prefix(std::string_view text) {
  constexpr std::string_view kPrefix = "Line ";
  if (!text.starts_with(kPrefix)) return std::nullopt;
  std::string_view rest = text.substr(kPrefix.size());
  std::size_t colon = rest.find(": ");
  if (colon == std::string_view::npos) return std::nullopt;
  auto line = support::read_unsigned(rest.substr(0, colon), UINT32_MAX);
  if (!line) return std::nullopt;
  return std::pair(*line, rest.substr(colon + 2));
}

void DefinitionBuilder::push_line_diagnostic(CmdMessage message, std::uint64_t line) {
  diagnostics.push_back(with_line_prefix(std::move(message), line));
}

} // namespace cmd
