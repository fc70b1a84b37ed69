/*
 * Checks the name a specification line carries and reports why it cannot be used. The two entry
 * points differ in the message for a missing name and share one check of the name itself.
 */
#include "dds/compile/spec_names.hpp"

#include "dds/names/parse_name.hpp"

namespace dds {

namespace {

// Reports the name as written with the parser's reason, so callers just pass the empty result on.
std::optional<DdsName> checked(const SourceLine& line, const std::string& name, Messages& messages) {
  auto parsed = parse_unquoted_name(name);
  if (parsed) return *parsed;
  push_message(messages, MessageId::DDS0108, line.record, name, parsed.error());
  return std::nullopt;
}

} // namespace

std::optional<DdsName> require_spec_name(const SourceLine& line, std::string_view kind, Messages& messages) {
  if (!line.name) {
    push_message(messages, MessageId::DDS0115, line.record, kind);
    return std::nullopt;
  }
  return checked(line, *line.name, messages);
}

std::optional<DdsName> field_spec_name(const SourceLine& line, Messages& messages) {
  if (!line.name) {
    push_message(messages, MessageId::DDS0116, line.record);
    return std::nullopt;
  }
  return checked(line, *line.name, messages);
}

} // namespace dds
