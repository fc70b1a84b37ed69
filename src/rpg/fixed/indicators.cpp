/*
 * Splits three-column entries into a negation and an indicator, tests indicators against the
 * allowed list, and gathers an output line's entries into groups. Splitting does not judge:
 * indicator_entry accepts any first character and any remainder, and output_indicators checks both
 * afterwards.
 */
#include "rpg/fixed/indicators.hpp"

#include <algorithm>

#include "msgcat/text_chars.hpp"
#include "rpg/specs/columns.hpp"
#include "support/ascii.hpp"
#include "support/utf8.hpp"

namespace rpg {

namespace {

constexpr std::uint8_t kBadOutputIndicatorSeverity = 20;

bool in(char c, char first, char last) { return c >= first && c <= last; }

} // namespace

std::optional<IndicatorCond> indicator_entry(std::string_view entry) {
  if (entry.empty()) return std::nullopt;
  // The first character may take several bytes, so its whole sequence is skipped; the minimum of 1
  // guarantees progress if the length comes back as 0.
  std::size_t first = std::max<std::size_t>(1, support::utf8_sequence_length(entry));
  std::string indicator = support::ascii_upper(msgcat::trim(entry.substr(first)));
  if (indicator.empty()) return std::nullopt;
  return IndicatorCond{std::move(indicator), entry[0] == 'N' || entry[0] == 'n'};
}

bool output_indicator_valid(std::string_view indicator) {
  if (indicator.size() != 2) return false;
  char a = indicator[0], b = indicator[1];
  switch (a) {
  case 'H': return in(b, '1', '9');
  case 'K': return in(b, 'A', 'Y') && b != 'O';
  case 'L': return in(b, '1', '9') || b == 'R';
  case 'M': return b == 'R';
  case 'O': return in(b, 'A', 'G') || b == 'V';
  case 'R': return b == 'T';
  case 'U': return in(b, '1', '8');
  case '1': return in(b, '0', '9') || b == 'P';
  // Numbers starting with 1 are settled by their own case above, which also admits 1P, so "25" is
  // decided here and "15" is not.
  default: return in(a, '0', '9') && in(b, '0', '9') && indicator != "00";
  }
}

bool calculation_indicator_valid(std::string_view indicator) {
  return indicator != "1P" && output_indicator_valid(indicator);
}

void output_indicators(std::vector<CompileMessage>& messages, std::string_view text, std::uint32_t line,
                       IndicatorGroups& groups, std::string_view relation) {
  std::vector<IndicatorCond> conditions;
  for (std::uint16_t column = 21; column <= 27; column += 3) {
    std::string cut = columns(text, column, column + 2);
    std::optional<IndicatorCond> entry = indicator_entry(cut);
    if (!entry) continue;
    // The marker is tested on the raw cut because indicator_entry lets it through: "X01" yields
    // the indicator 01, yet is reported and left out.
    bool marker_ok = cut[0] == ' ' || cut[0] == 'N' || cut[0] == 'n';
    if (marker_ok && output_indicator_valid(entry->indicator))
      conditions.push_back(std::move(*entry));
    else
      messages.push_back(CompileMessage{.args = {}, .id = "RNF6003", .line = line, .column = column,
                                        .severity = kBadOutputIndicatorSeverity});
  }
  if (conditions.empty()) return;
  // A record line with 01 and 02, an AND line with N03 and an OR line with 04 give two groups: 01,
  // 02 and N03 together, then 04 alone.
  if (relation == "AND" && !groups.empty())
    groups.back().insert(groups.back().end(), conditions.begin(), conditions.end());
  else
    groups.push_back(std::move(conditions));
}

} // namespace rpg
