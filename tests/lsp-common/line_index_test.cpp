#include <gtest/gtest.h>

#include "annotated_source.hpp"
#include "lsp-common/line_index.hpp"

namespace {

using lsp::build_line_index;
using lsp::Position;
using lsptest::annotate;

// The marked offset converts to the position.
struct OffsetCase {
  const char* source;
  Position expected;
};

TEST(LineIndex, OffsetToPosition) {
  const OffsetCase cases[] = {
      {"\u2038", {0, 0}},
      {"a\u2038\r\nb", {0, 1}},       // the carriage return ends line 0's content
      {"a\r\u2038\nb", {0, 1}},       // so does the line feed
      {"a\r\n\u2038b", {1, 0}},
      {"a\u2038\rb", {0, 1}},         // a lone carriage return is content
      {"a\rb\u2038", {0, 3}},
      {"x\r\u2038", {0, 1}},          // a carriage return that ends the text is not content
      {"ab\n\u2038", {1, 0}},         // a final line feed opens an empty last line
      {"\U0001F600\u2038a", {0, 2}},  // a surrogate pair counts two units
      {"\U0001F600a\u2038", {0, 3}},
      {"\u00e9\u2038x", {0, 1}},      // two bytes, one unit
      {"\u20ac\u2038x", {0, 1}},      // three bytes, one unit
  };
  for (const auto& c : cases) {
    auto a = annotate(c.source);
    EXPECT_EQ(build_line_index(a.text).offset_to_position(a.point()), c.expected) << c.source;
  }
}

TEST(LineIndex, OffsetsInsideACharacterOrPastTheEndAreClamped) {
  auto index = build_line_index("\U0001F600a");
  for (std::uint64_t o : {1, 2, 3}) EXPECT_EQ(index.offset_to_position(o), (Position{0, 0})) << o;
  EXPECT_EQ(build_line_index("ab\n").offset_to_position(99), (Position{1, 0}));
  EXPECT_EQ(build_line_index("").offset_to_position(5), (Position{0, 0}));
}

// The position converts to the marked offset.
struct PositionCase {
  const char* source;
  Position position;
};

TEST(LineIndex, PositionToOffset) {
  const PositionCase cases[] = {
      {"\u2038", {0, 7}},
      {"\u2038", {3, 0}},
      {"a\u2038\r\nb", {0, 9}},            // beyond the line: the end of its content
      {"a\r\n\u2038b", {1, 0}},
      {"ab\n\u2038", {1, 0}},              // the empty last line
      {"ab\n\u2038", {7, 3}},              // a line beyond the text: its length
      {"\U0001F600\u2038a", {0, 1}},       // between the units of a pair: after the character
      {"\U0001F600\u2038a", {0, 2}},
      {"\U0001F600a\u2038", {0, 3}},
      {"\u2038abc", {0, 0}},
      {"ab\u2038c\r\n", {0, 2}},
      {"abc\u2038\r\nd", {0, 4}},
  };
  for (const auto& c : cases) {
    auto a = annotate(c.source);
    EXPECT_EQ(build_line_index(a.text).position_to_offset(c.position), a.point())
        << c.source << " (" << c.position.line << "," << c.position.character << ")";
  }
}

TEST(LineIndex, LineTextsColumnsAndLineEnds) {
  auto index = build_line_index("abc\r\n\U0001F600x\n");
  EXPECT_EQ(index.line_count(), 3u);
  EXPECT_EQ(index.line_text(0), "abc");
  EXPECT_EQ(index.line_text(1), "\U0001F600x");
  EXPECT_EQ(index.line_text(2), "");
  EXPECT_EQ(index.line_text(9), "");

  EXPECT_EQ(index.column_position(1, 1), (Position{0, 0}));
  EXPECT_EQ(index.column_position(1, 3), (Position{0, 2}));
  EXPECT_EQ(index.column_position(1, 100), (Position{0, 3}));
  EXPECT_EQ(index.column_position(2, 2), (Position{1, 2})); // the pair is one column, two units
  EXPECT_EQ(index.column_position(9, 5), (Position{8, 0})); // the line number is never clamped

  EXPECT_EQ(index.line_end_position(1), (Position{0, 3}));
  EXPECT_EQ(index.line_end_position(2), (Position{1, 3}));
  EXPECT_EQ(build_line_index("a\nb").line_end_position(10), (Position{9, 0}));
}

// A text read after a byte order mark: the mark's unit comes before everything on line 0 of the
// editor's document, in each direction, and on no other line.
TEST(LineIndex, ALeadOnTheFirstLineCountsInItsPositionsOnly) {
  auto index = build_line_index("ab\ncd", 1);
  EXPECT_EQ(index.offset_to_position(0), (Position{0, 1}));
  EXPECT_EQ(index.offset_to_position(2), (Position{0, 3}));
  EXPECT_EQ(index.offset_to_position(4), (Position{1, 1}));
  EXPECT_EQ(index.position_to_offset(Position{0, 0}), 0u); // on the mark: the text's start
  EXPECT_EQ(index.position_to_offset(Position{0, 1}), 0u);
  EXPECT_EQ(index.position_to_offset(Position{0, 2}), 1u);
  EXPECT_EQ(index.position_to_offset(Position{1, 1}), 4u);
  EXPECT_EQ(index.column_position(1, 1), (Position{0, 1}));
  EXPECT_EQ(index.column_position(0, 2), (Position{0, 2}));
  EXPECT_EQ(index.column_position(2, 2), (Position{1, 1}));
  EXPECT_EQ(index.line_end_position(1), (Position{0, 3}));
  EXPECT_EQ(index.line_end_position(2), (Position{1, 2}));
  EXPECT_EQ(index.line_text(0), "ab");
  EXPECT_EQ(build_line_index("", 1).offset_to_position(0), (Position{0, 1}));
}

} // namespace
