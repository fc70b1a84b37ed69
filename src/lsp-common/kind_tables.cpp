/*
 * Answers each lookup by using the enum's numeric value as an index into a constant table, so the
 * rows must stand in the order of the enumerators. The public functions go through the row
 * overload for their enum and return one column, and a value past the table's end gets a fallback
 * row.
 */
#include "lsp-common/kind_tables.hpp"

#include <array>

namespace lsp {

namespace {

// A new enumerator needs its row at the same position and a larger array size; a size without its
// row compiles and leaves an empty word and zeros.
struct NameKindRow {
  std::string_view word;
  std::int32_t completion;
  std::int32_t symbol;
  // Ranks may repeat: "label" and "keyword" both have 8.
  std::optional<std::uint8_t> rank;
};

// Indexed by the NameKind value.
constexpr std::array<NameKindRow, 20> kNameKinds{{
    {"file", 17, 1, 3},
    {"record format", 22, 23, 2},
    {"field", 5, 8, std::nullopt},
    {"variable", 6, 13, std::nullopt},
    {"constant", 21, 14, std::nullopt},
    {"data structure", 22, 23, 1},
    {"subfield", 5, 8, std::nullopt},
    {"procedure", 3, 12, 0},
    {"prototype", 3, 11, 7},
    {"parameter", 6, 13, std::nullopt},
    {"subroutine", 2, 6, std::nullopt},
    {"label", 6, 20, 8},
    {"list", 6, 18, std::nullopt},
    {"table", 22, 5, 4},
    {"index", 6, 20, std::nullopt},
    {"schema", 9, 3, std::nullopt},
    {"routine", 3, 12, 6},
    {"cursor", 6, 19, std::nullopt},
    {"command", 9, 2, 5},
    {"keyword", 10, 7, 8},
}};

struct WordKindRow {
  std::string_view detail;
  std::int32_t completion;
};

// Indexed by the WordKind value.
constexpr std::array<WordKindRow, 5> kWordKinds{{
    {"keyword", 14},
    {"built-in function", 3},
    {"command", 9},
    {"directive", 14},
    {"special register", 21},
}};

const NameKindRow& row(NameKind kind) {
  auto i = static_cast<std::size_t>(kind);
  return kNameKinds[i < kNameKinds.size() ? i : static_cast<std::size_t>(NameKind::Variable)];
}

// A value of 5 or more reads row 0, "keyword".
const WordKindRow& row(WordKind kind) {
  auto i = static_cast<std::size_t>(kind);
  return kWordKinds[i < kWordKinds.size() ? i : 0];
}

} // namespace

std::string_view kind_word(NameKind kind) { return row(kind).word; }
std::int32_t completion_item_kind(NameKind kind) { return row(kind).completion; }
std::int32_t completion_item_kind(WordKind kind) { return row(kind).completion; }
std::string_view word_detail(WordKind kind) { return row(kind).detail; }
std::int32_t symbol_kind(NameKind kind) { return row(kind).symbol; }
std::optional<std::uint8_t> parent_rank(NameKind kind) { return row(kind).rank; }

} // namespace lsp
