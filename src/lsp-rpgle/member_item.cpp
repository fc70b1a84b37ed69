/*
 * Turns the editor's member list from JSON into MemberItem records, and those into completion
 * items. read_member_items runs read_member_item on each element and gives up at the first bad
 * one; member_completion_items then filters the records by the typed prefix.
 */
#include "lsp-rpgle/member_item.hpp"

#include "support/ascii.hpp"

namespace lsprpgle {

namespace {

constexpr int kFileKind = 17;

// A string member (when present); false when it is there but no string.
bool read_text(const json::Value& object, std::string_view name, std::string& out) {
  const json::Value* value = object.find(name);
  // An absent field is no error: out keeps its value, which is empty for a fresh MemberItem.
  if (!value) return true;
  const std::string* text = value->if_string();
  if (!text) return false;
  out = *text;
  return true;
}

} // namespace

std::optional<MemberItem> read_member_item(const json::Value& value) {
  MemberItem item;
  if (const json::Array* parts = value.if_array()) {
    // The upper limit also keeps the index into the three-element fields array below in range.
    if (parts->empty() || parts->size() > 3) return std::nullopt;
    // Position decides the field: ["ABC", "RPGLE"] fills member and type and leaves text empty.
    std::string* fields[] = {&item.member, &item.type, &item.text};
    for (std::size_t i = 0; i < parts->size(); ++i) {
      const std::string* text = (*parts)[i].if_string();
      if (!text) return std::nullopt;
      *fields[i] = *text;
    }
    return item;
  }
  if (!value.is_object()) return std::nullopt;
  const json::Value* member = value.find("member");
  if (!member || !member->if_string()) return std::nullopt;
  item.member = *member->if_string();
  if (!read_text(value, "type", item.type) || !read_text(value, "text", item.text)) return std::nullopt;
  return item;
}

std::optional<std::vector<MemberItem>> read_member_items(const json::Value& result) {
  const json::Array* list = result.if_array();
  if (!list) return std::nullopt;
  std::vector<MemberItem> items;
  items.reserve(list->size());
  for (const json::Value& element : *list) {
    std::optional<MemberItem> item = read_member_item(element);
    if (!item) return std::nullopt;
    items.push_back(std::move(*item));
  }
  return items;
}

json::Value member_completion_items(std::span<const MemberItem> members, std::string_view prefix) {
  // Both sides are upper-cased for the comparison only, so "ab" matches "Abc". An empty prefix
  // matches every member.
  const std::string wanted = support::ascii_upper(prefix);
  json::Value out = json::Value::array();
  for (const MemberItem& m : members) {
    if (!support::ascii_upper(m.member).starts_with(wanted)) continue;
    json::Value item = json::Value::object({{"label", m.member}, {"kind", kFileKind}});
    if (!m.type.empty()) item.set("detail", m.type);
    if (!m.text.empty()) item.set("documentation", m.text);
    out.push(std::move(item));
  }
  return out;
}

} // namespace lsprpgle
