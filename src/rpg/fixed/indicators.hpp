// Conditioning indicators of fixed-form lines: three-column entries made of an optional "N" (not)
// and a two-character indicator, and the three conditioning entries of an output line (columns
// 21-29), grouped into OR-ed lists of AND-ed indicators.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rpg/messages/compile_message.hpp"

namespace rpg {

struct IndicatorCond {
  std::string indicator; // upper-cased; two characters when valid
  bool negated = false;  // written with N before the indicator
  bool operator==(const IndicatorCond&) const = default;
};

// The inner lists are AND-ed, the outer list OR-s them.
using IndicatorGroups = std::vector<std::vector<IndicatorCond>>;

// One entry as cut (blank-padded): negated when its first character is "N" or "n"; the indicator is
// the rest, trimmed and upper-cased. None when the rest is empty.
std::optional<IndicatorCond> indicator_entry(std::string_view entry);

// The indicators an output line may be conditioned by: 01-99, H1-H9, KA-KY but KO, L1-L9, LR, MR,
// OA-OG, OV, RT, U1-U8 and 1P.
bool output_indicator_valid(std::string_view indicator);

// The indicators of a calculation's conditioning and resulting entries: the same list without 1P.
bool calculation_indicator_valid(std::string_view indicator);

// Reads the three entries of an output line (columns 21-23, 24-26, 27-29). A blank entry is
// skipped; a valid one (a blank, N or n, then a valid indicator) joins the line's list; any other
// appends RNF6003 (severity 20) at the entry's first column and is left out. A non-empty list is
// appended to the last group when the relation is exactly "AND" and a group exists, else it
// starts a new group.
void output_indicators(std::vector<CompileMessage>& messages, std::string_view text, std::uint32_t line,
                       IndicatorGroups& groups, std::string_view relation);

} // namespace rpg
