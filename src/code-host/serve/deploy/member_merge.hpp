// Lines a member's old lines up against the editor's new texts, so that a rewrite keeps the
// sequence number and date of every line that stayed or was edited in place, and gives added
// lines numbers that fit between their neighbours. A pure computation: no host, no session.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "code-host/serve/member/member_lines.hpp"

namespace codehost {

// Above this many cells (old middle lines + 1 times new middle lines + 1) the changed middle is
// taken as replaced in one block instead of being compared line by line.
inline constexpr std::uint64_t kMergeTableCells = 8'000'000;

struct MergedLines {
  std::vector<MemberLine> lines; // one per new text, in order
  bool renumber = false;         // the added lines did not fit: the host must renumber the member
  friend bool operator==(const MergedLines&, const MergedLines&) = default;
};

// Old lines are the member as read (seq, date, text); an old seq that does not parse counts as 0
// for its neighbours and is still copied into its own record.
MergedLines merge_member_lines(const std::vector<MemberLine>& old_lines, const std::vector<std::string>& new_texts);

} // namespace codehost
