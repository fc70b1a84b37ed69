// Test sources with their places marked in the text: "‸" marks a point, "⟦" and "⟧" a range.
// The markers are removed; the places are byte offsets into what remains.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lsptest {

struct AnnotatedSource {
  std::string text;
  std::vector<std::size_t> points;
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  std::size_t point(std::size_t i = 0) const { return points.at(i); }
  std::pair<std::size_t, std::size_t> range(std::size_t i = 0) const { return ranges.at(i); }
};

inline AnnotatedSource annotate(std::string_view marked) {
  static constexpr std::string_view kPoint = "\u2038", kOpen = "\u27E6", kClose = "\u27E7";
  AnnotatedSource out;
  std::vector<std::size_t> open;
  while (!marked.empty()) {
    if (marked.starts_with(kPoint)) {
      out.points.push_back(out.text.size());
      marked.remove_prefix(kPoint.size());
    } else if (marked.starts_with(kOpen)) {
      open.push_back(out.ranges.size());
      out.ranges.emplace_back(out.text.size(), out.text.size());
      marked.remove_prefix(kOpen.size());
    } else if (marked.starts_with(kClose)) {
      out.ranges.at(open.back()).second = out.text.size();
      open.pop_back();
      marked.remove_prefix(kClose.size());
    } else {
      out.text.push_back(marked.front());
      marked.remove_prefix(1);
    }
  }
  return out;
}

} // namespace lsptest
