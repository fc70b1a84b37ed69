// One member of the editor's answer to "orvex/listMembers", read from an object (`member`,
// optional `type` and `text`) or an array of one to three strings in that order.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/json.hpp"

namespace lsprpgle {

struct MemberItem {
  std::string member;
  std::string type; // empty when not given
  std::string text; // empty when not given
  bool operator==(const MemberItem&) const = default;
};

// None for anything else: a missing member, a value that is no string (null included), an empty
// array or one of four or more elements.
std::optional<MemberItem> read_member_item(const json::Value& value);

// The whole answer's list; none when the result is no array or any element is not a member (the
// whole answer is dropped, not only the bad element).
std::optional<std::vector<MemberItem>> read_member_items(const json::Value& result);

// The completion items of the members whose names begin with the prefix (ASCII case aside), in
// the answer's order and with its letter case: label, kind 17, detail (the type) and
// documentation (the text) when not empty.
json::Value member_completion_items(std::span<const MemberItem> members, std::string_view prefix);

} // namespace lsprpgle
