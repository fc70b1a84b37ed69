// The statement ranges of `orvex/sqlStatements` and the statement folding, over annotated
// sources: each "⟦...⟧" is the range one statement must get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp-common/annotated_source.hpp"
#include "lsp-common/line_index.hpp"
#include "lsp-common/protocol_json.hpp"
#include "lsp-sql/statement_ranges.hpp"
#include "sql/analysis/analysis.hpp"

namespace {

using lsptest::annotate;

// Statement ranges are compared with marks written in the test sources, or with literal JSON where
// the exact units matter. Analysis and line index are built from the same text, because the spans
// are offsets into it. One test feeds hand-made entries to the cursor instead, and the last checks
// folding, which works on whole lines.
json::Value ranges_of(const std::string& text) {
  sql::Analysis analysis = sql::analyze_sql(text, lsp::At());
  lsp::LineIndex lines = lsp::build_line_index(text);
  return lspsql::statement_ranges(analysis.statements, lines);
}

json::Value expected_ranges(const lsptest::AnnotatedSource& source) {
  lsp::LineIndex lines = lsp::build_line_index(source.text);
  json::Value out = json::Value::array();
  for (auto [from, to] : source.ranges)
    out.push(json::Value::object(
        {{"range", lsp::write_range(lsp::Range{lines.offset_to_position(from), lines.offset_to_position(to)})}}));
  return out;
}

// The marks are stripped before analysis, so each expected range is an offset pair in the plain
// text. Semicolons in strings, quoted names and comments end nothing, and empty statements yield
// no range.
TEST(StatementRanges, EndAtTheLastSignificantCharacterBeforeTheSemicolon) {
  const char* cases[] = {
      "⟦SELECT 1⟧;",
      "⟦SELECT 1⟧ -- note\n;",
      "⟦SELECT ';' FROM T⟧;",
      "⟦SELECT 'it''s' FROM T⟧;",
      "⟦SELECT \"a;\"\"b\" FROM T⟧ ;",
      "⟦SELECT 1⟧ /* a; b */ ;",
      "⟦COMMIT⟧;\n  ⟦ROLLBACK⟧  \n-- the end\n/* really */",
      "⟦foo bar, baz⟧;  ⟦COMMIT⟧",
      // A statement that failed after its first tokens still reaches the last significant
      // character before its semicolon.
      "⟦COMMIT ROLLBACK x - y / z⟧;",
      "⟦SELECT '\xF0\x9F\x98\x80' FROM T⟧",
      ";;",
      "",
  };
  for (const char* marked : cases) {
    auto source = annotate(marked);
    EXPECT_EQ(ranges_of(source.text), expected_ranges(source)) << marked;
  }
}

// The emoji takes four bytes but two UTF-16 units: 8 units up to the opening quote, 2 for it and 8
// after it give 18.
TEST(StatementRanges, CountAstralCharactersAsTwoUnits) {
  EXPECT_EQ(json::write(ranges_of("SELECT '\xF0\x9F\x98\x80' FROM T")),
            R"([{"range":{"end":{"character":18,"line":0},"start":{"character":0,"line":0}}}])");
}

TEST(StatementRanges, PassOverEntriesWithoutALineOrWithAnEmptySpan) {
  std::string text = "COMMIT; COMMIT";
  lsp::LineIndex lines = lsp::build_line_index(text);
  std::vector<sql::StatementEntry> entries(4);
  entries[1].span = lsp::Span{8, 14, 1, 9, 1, 15};
  entries[2].span = lsp::Span{5, 5, 1, 6, 1, 6};
  entries[3].span = lsp::Span{0, 6, 0, 0, 0, 0};
  lspsql::StatementCursor cursor{entries.data(), entries.data() + entries.size()};
  auto first = lspsql::next_statement_range(cursor, text, lines);
  ASSERT_TRUE(first);
  EXPECT_EQ(json::write(*first), R"({"range":{"end":{"character":14,"line":0},"start":{"character":8,"line":0}}})");
  // This call passes over entries 2 and 3 and leaves the cursor at its end.
  EXPECT_FALSE(lspsql::next_statement_range(cursor, text, lines));
  EXPECT_EQ(cursor.next, cursor.end);
}

TEST(FoldStatements, FoldsEveryStatementOfMoreThanOneLine) {
  std::string text = "COMMIT;\n\nfoo\n x\n\n y\n z;\nROLLBACK\n;";
  sql::Analysis analysis = sql::analyze_sql(text, lsp::At());
  EXPECT_EQ(lspsql::fold_statements(analysis.statements), (std::vector<lsp::FoldingRange>{{2, 6}}));
  EXPECT_TRUE(lspsql::fold_statements(sql::analyze_sql("COMMIT; ROLLBACK", lsp::At()).statements).empty());
}

} // namespace
