// The severity bands: the embedded table, the reading rules of a table, and the choice of a row.
#include <gtest/gtest.h>

#include "lsp-common/severity.hpp"

namespace {

using lsp::SeverityRow;
using lsp::SeverityWord;

TEST(Severity, TheEmbeddedTableGivesThreeBands) {
  // Pins the length of the embedded text, so an edit that changes its size fails here even if the
  // bands stay the same.
  EXPECT_EQ(lsp::kSeverityJson.size(), 133u);
  struct Case {
    int score;
    int severity;
  };
  // In the protocol 1 is an error, 2 a warning and 3 information, so higher scores give lower
  // numbers. The cases sit on both sides of each bound: 9 and 10, 19 and 20.
  for (Case c : {Case{0, 3}, {9, 3}, {10, 2}, {19, 2}, {20, 1}, {30, 1}, {99, 1}, {255, 1}})
    EXPECT_EQ(lsp::lsp_severity(static_cast<std::uint8_t>(c.score)), c.severity) << c.score;
  EXPECT_EQ(lsp::read_severity_table(lsp::kSeverityJson),
            (std::vector<SeverityRow>{{10, SeverityWord::Information}, {20, SeverityWord::Warning}, {std::nullopt, SeverityWord::Error}}));
}

TEST(Severity, TheFirstMatchingRowInDocumentOrderWins) {
  const std::vector<SeverityRow> unsorted{{50, SeverityWord::Warning}, {10, SeverityWord::Information}};
  // Score 5 is below both 50 and 10; a table sorted by bound would give 3 here.
  EXPECT_EQ(lsp::severity_in(unsorted, 5), 2);  // the first row already covers it
  EXPECT_EQ(lsp::severity_in(unsorted, 50), 3); // a score equal to a bound is not below it: the last row
  EXPECT_EQ(lsp::severity_in(unsorted, 200), 3);
  // With no rows at all the score counts as an error.
  EXPECT_EQ(lsp::severity_in({}, 0), 1);
  const std::vector<SeverityRow> unbounded_first{{std::nullopt, SeverityWord::Warning}, {10, SeverityWord::Error}};
  // A row without a bound matches each score, so the row after it is never reached.
  EXPECT_EQ(lsp::severity_in(unbounded_first, 0), 2);
}

TEST(Severity, TableDocumentsAreReadByTheRecordRules) {
  struct Case {
    const char* text;
    std::optional<std::vector<SeverityRow>> rows; // nullopt: refused with `error`
    const char* error;
  };
  // A bound that is missing or null means no bound, and unknown fields are ignored. The severity
  // is required, a repeated field is refused, and a bound must fit into 0 to 255.
  const Case cases[] = {
      {R"([{"severity":"error","extra":1}])", std::vector<SeverityRow>{{std::nullopt, SeverityWord::Error}}, ""},
      {R"([{"below":null,"severity":"warning"}])", std::vector<SeverityRow>{{std::nullopt, SeverityWord::Warning}}, ""},
      {"[]", std::vector<SeverityRow>{}, ""},
      {R"([{"below":10}])", std::nullopt, "missing field `severity`"},
      {R"([{"below":256,"severity":"error"}])", std::nullopt, "invalid value: integer `256`, expected u8"},
      {R"([{"below":-1,"severity":"error"}])", std::nullopt, "invalid value: integer `-1`, expected u8"},
      {R"([{"severity":"hint"}])", std::nullopt, "unknown variant `hint`, expected one of `information`, `warning`, `error`"},
      {R"([{"severity":"error","severity":"error"}])", std::nullopt, "duplicate field `severity`"},
      {R"({"severity":"error"})", std::nullopt, "invalid type: map, expected a sequence"},
      {R"([] x)", std::nullopt, nullptr},
  };
  for (const Case& c : cases) {
    auto read = lsp::read_severity_table(c.text);
    if (c.rows) {
      EXPECT_EQ(read, *c.rows) << c.text;
    } else {
      // Must be an ASSERT: the error is read below, which is only allowed when the read was
      // refused.
      ASSERT_FALSE(read) << c.text;
      // For text after the end of the table only the refusal is checked, not its wording.
      if (c.error) {
        EXPECT_EQ(read.error(), c.error) << c.text;
      }
    }
  }
}

} // namespace
