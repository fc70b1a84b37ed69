// The RPG operation codes: one table of names, and the split of the relational suffix off the
// fixed-form comparing operations (IFxx, DOUxx, DOWxx, WHENxx, ANDxx, ORxx, CASxx, CABxx).
#pragma once

#include <span>
#include <string_view>

namespace rpg {

// The 122 operation names, upper case, in their fixed order.
std::span<const std::string_view> operation_codes();

// True when the name is one of the table's, compared exactly.
bool in_operation_codes(std::string_view name);

// An operation word cut into its base and its relational suffix (EQ, NE, GT, LT, GE, LE), both
// views into the word; the suffix is empty when the word has none.
struct SplitOpcode {
  std::string_view base;
  std::string_view suffix;
  bool operator==(const SplitOpcode&) const = default;
};

// A name of the table is its own base. Otherwise the first comparing prefix (IF, DOU, DOW, WHEN,
// AND, OR, CAS, CAB) that the word is made of, followed by exactly one suffix, splits it; any
// other word is its own base. Compared byte for byte: callers upper-case first.
SplitOpcode split_opcode(std::string_view word);

} // namespace rpg
