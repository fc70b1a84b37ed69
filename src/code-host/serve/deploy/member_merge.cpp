#include "code-host/serve/deploy/member_merge.hpp"

#include <optional>
#include <string_view>

namespace codehost {

namespace {

// The largest sequence value a merge assigns is below this.
constexpr std::uint64_t kSeqCeiling = 1'000'000;
constexpr std::uint32_t kSeqStep = 100;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// One step of the edit script from the old lines to the new ones.
struct EditStep {
  enum class Kind : std::uint8_t { Keep, Delete, Insert } kind;
  std::size_t old_index = kNone;
  std::size_t new_index = kNone;
};

using Steps = std::vector<EditStep>;

void keep(Steps& steps, std::size_t i, std::size_t j) { steps.push_back({EditStep::Kind::Keep, i, j}); }
void remove(Steps& steps, std::size_t i) { steps.push_back({EditStep::Kind::Delete, i, kNone}); }
void insert(Steps& steps, std::size_t j) { steps.push_back({EditStep::Kind::Insert, kNone, j}); }

// The steps of the middle [p, p + n) of the old lines against [p, p + m) of the new ones: a
// longest common subsequence when its table is small enough, else one block replace.
void middle_steps(Steps& steps, const std::vector<MemberLine>& old_lines, const std::vector<std::string>& new_texts,
                  std::size_t p, std::size_t n, std::size_t m) {
  std::uint64_t cells = 0;
  const bool overflows = __builtin_mul_overflow(static_cast<std::uint64_t>(n) + 1, static_cast<std::uint64_t>(m) + 1, &cells);
  if (overflows || cells > kMergeTableCells) {
    for (std::size_t i = 0; i < n; ++i) remove(steps, p + i);
    for (std::size_t j = 0; j < m; ++j) insert(steps, p + j);
    return;
  }
  const std::size_t width = m + 1;
  std::vector<std::uint32_t> table(static_cast<std::size_t>(cells), 0);
  auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return table[i * width + j]; };
  auto same = [&](std::size_t i, std::size_t j) {
    return std::string_view(old_lines[p + i].text) == std::string_view(new_texts[p + j]);
  };
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      at(i, j) = same(i, j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && same(i, j)) {
      keep(steps, p + i++, p + j++);
    } else if (j == m) {
      remove(steps, p + i++);
    } else if (i == n) {
      insert(steps, p + j++);
    } else if (at(i, j + 1) < at(i + 1, j)) {
      remove(steps, p + i++);
    } else {
      insert(steps, p + j++);
    }
  }
}

Steps edit_script(const std::vector<MemberLine>& old_lines, const std::vector<std::string>& new_texts) {
  const std::size_t old_size = old_lines.size(), new_size = new_texts.size();
  std::size_t start = 0;
  while (start < old_size && start < new_size && old_lines[start].text == new_texts[start]) ++start;
  std::size_t end = 0;
  while (end < old_size - start && end < new_size - start &&
         old_lines[old_size - 1 - end].text == new_texts[new_size - 1 - end])
    ++end;
  Steps steps;
  steps.reserve(std::max(old_size, new_size) + 16);
  for (std::size_t k = 0; k < start; ++k) keep(steps, k, k);
  middle_steps(steps, old_lines, new_texts, start, old_size - start - end, new_size - start - end);
  for (std::size_t k = 0; k < end; ++k) keep(steps, old_size - end + k, new_size - end + k);
  return steps;
}

// For every new line, the old line it takes its number and date from: the one it keeps, or in a
// run of deletes and inserts the delete of the same rank (a line edited in place).
std::vector<std::size_t> line_sources(const Steps& steps, std::size_t new_size) {
  std::vector<std::size_t> source(new_size, kNone);
  std::vector<std::size_t> deleted, inserted;
  auto pair_run = [&] {
    for (std::size_t k = 0; k < inserted.size() && k < deleted.size(); ++k) source[inserted[k]] = deleted[k];
    deleted.clear();
    inserted.clear();
  };
  for (const EditStep& step : steps) {
    switch (step.kind) {
    case EditStep::Kind::Keep:
      pair_run();
      source[step.new_index] = step.old_index;
      break;
    case EditStep::Kind::Delete: deleted.push_back(step.old_index); break;
    case EditStep::Kind::Insert: inserted.push_back(step.new_index); break;
    }
  }
  pair_run();
  return source;
}

// Numbers every line without a value between its neighbours; false when a run does not fit.
bool number_lines(std::vector<std::optional<std::uint32_t>>& values) {
  const std::size_t count = values.size();
  for (std::size_t s = 0; s < count;) {
    if (values[s]) {
      ++s;
      continue;
    }
    std::size_t e = s;
    while (e < count && !values[e]) ++e;
    const std::uint64_t n = e - s;
    const std::uint64_t prev = s == 0 ? 0 : *values[s - 1];
    std::uint64_t next = 0;
    if (e < count) {
      next = *values[e];
    } else if (prev + kSeqStep * n < kSeqCeiling) {
      for (std::uint64_t k = 1; k <= n; ++k) values[s + k - 1] = static_cast<std::uint32_t>(prev + kSeqStep * k);
      s = e;
      continue;
    } else {
      next = kSeqCeiling;
    }
    const std::uint64_t room = next > prev ? next - prev - 1 : 0;
    if (room < n) return false;
    for (std::uint64_t k = 1; k <= n; ++k)
      values[s + k - 1] = static_cast<std::uint32_t>(prev + k * (next - prev) / (n + 1));
    s = e;
  }
  return true;
}

} // namespace

MergedLines merge_member_lines(const std::vector<MemberLine>& old_lines, const std::vector<std::string>& new_texts) {
  const std::vector<std::size_t> source = line_sources(edit_script(old_lines, new_texts), new_texts.size());
  std::vector<std::optional<std::uint32_t>> values(new_texts.size());
  for (std::size_t j = 0; j < new_texts.size(); ++j)
    if (source[j] != kNone) values[j] = parse_sequence_number(old_lines[source[j]].seq).value_or(0);
  MergedLines merged;
  merged.renumber = !number_lines(values);
  merged.lines.reserve(new_texts.size());
  for (std::size_t j = 0; j < new_texts.size(); ++j) {
    if (source[j] != kNone) {
      const MemberLine& from = old_lines[source[j]];
      merged.lines.push_back(MemberLine{from.seq, from.date, new_texts[j]});
    } else {
      const std::uint32_t value = !merged.renumber && values[j] ? *values[j] : 0;
      merged.lines.push_back(MemberLine{format_sequence_number(value), "000000", new_texts[j]});
    }
  }
  return merged;
}

} // namespace codehost
