// Symbols and references of small programs. Every name span the analysis should produce is
// marked ⟦...⟧ in the source; symbols and references together, by start offset, must cover
// exactly the marked ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cl/analysis.hpp"
#include "cl/symbols.hpp"
#include "lsp-common/annotated_source.hpp"

namespace {

using lsp::NameKind;

struct Named {
  std::string what; // "sym NAME kind detail" or "ref NAME kind ->target"
  std::size_t start = 0, end = 0;
};

// One line per symbol and reference, by start offset; a reference names its target's index.
std::vector<Named> names_of(const cl::Analysis& a) {
  std::vector<Named> out;
  for (const lsp::Symbol& s : a.symbols)
    out.push_back({"sym " + s.name + " " + std::to_string(static_cast<int>(s.kind)) + " " + s.detail, s.span.start,
                   s.span.end});
  for (const lsp::Reference& r : a.references)
    out.push_back({"ref " + r.name + " " + std::to_string(static_cast<int>(r.kind)) + " ->" +
                       (r.target ? std::to_string(*r.target) : "none"),
                   r.span.start, r.span.end});
  std::stable_sort(out.begin(), out.end(), [](const Named& x, const Named& y) { return x.start < y.start; });
  return out;
}

// Line and column (1-based, ASCII sources) of a byte offset.
std::pair<std::uint32_t, std::uint32_t> line_column(const std::string& text, std::size_t offset) {
  std::uint32_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') ++line, line_start = i + 1;
  return {line, static_cast<std::uint32_t>(offset - line_start + 1)};
}

// Checks the spans against the markers and returns the names in order.
std::vector<std::string> check(std::string_view marked) {
  lsptest::AnnotatedSource src = lsptest::annotate(marked);
  cl::Analysis a = cl::analyze(src.text, lsp::At());
  std::vector<Named> names = names_of(a);
  std::vector<std::string> out;
  EXPECT_EQ(names.size(), src.ranges.size()) << "in\n" << src.text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    out.push_back(names[i].what);
    if (i >= src.ranges.size()) continue;
    EXPECT_EQ(names[i].start, src.ranges[i].first) << names[i].what;
    EXPECT_EQ(names[i].end, src.ranges[i].second) << names[i].what;
  }
  // Line and column forms agree with the offsets.
  auto agree = [&](const lsp::Span& s) {
    auto [l1, c1] = line_column(src.text, s.start);
    auto [l2, c2] = line_column(src.text, s.end);
    EXPECT_EQ(s.start_line, l1);
    EXPECT_EQ(s.start_column, c1);
    EXPECT_EQ(s.end_line, l2);
    EXPECT_EQ(s.end_column, c2);
  };
  for (const lsp::Symbol& s : a.symbols) agree(s.span);
  for (const lsp::Reference& r : a.references) agree(r.span);
  return out;
}

using Names = std::vector<std::string>;

TEST(ClSymbols, LabelAndVariableUse) {
  EXPECT_EQ(check("DCL &⟦X⟧ *DEC\n⟦LOOP⟧: CHGVAR VAR(&⟦X⟧) VALUE(1)"),
            (Names{"sym X 3 *DEC (15 5)", "sym LOOP 11 label", "ref X 3 ->0"}));
}

TEST(ClSymbols, DeclarationsAndTheirTypeTexts) {
  EXPECT_EQ(check("PGM PARM(&⟦P⟧)\n"
                  "DCL VAR(&⟦count⟧) TYPE(*DEC) LEN(7 2)\n"
                  "DCL VAR(&⟦P⟧) TYPE(*CHAR) LEN(10)\n"
                  "DCL &⟦C⟧ *CHAR\n"
                  "DCL &⟦L⟧ *LGL\n"
                  "DCL &⟦I⟧ *INT\n"
                  "DCL &⟦U⟧ *UINT 8\n"
                  "DCL &⟦PTR⟧ *PTR\n"
                  "DCLF FILE(MYLIB/⟦ORDERS⟧)\n"
                  "DCLF FILE(⟦orders⟧)"),
            (Names{"ref P 3 ->1", "sym COUNT 3 *DEC (7 2)", "sym P 3 *CHAR 10 parameter", "sym C 3 *CHAR 32",
                   "sym L 3 *LGL", "sym I 3 *INT 4", "sym U 3 *UINT 8", "sym PTR 3 *PTR",
                   "sym ORDERS 0 MYLIB/ORDERS", "sym ORDERS 0 *LIBL/ORDERS"}));
}

TEST(ClSymbols, TheFirstOfTwoDeclarationsShowsTheLaterType) {
  EXPECT_EQ(check("DCL &⟦A⟧ *CHAR 5\nDCL &⟦A⟧ *DEC (3 1)"), (Names{"sym A 3 *DEC (3 1)", "sym A 3 *DEC (3 1)"}));
}

TEST(ClSymbols, NoVariablesInsideStringsOrComments) {
  EXPECT_EQ(check("CHGVAR VAR(&⟦A⟧) VALUE('&B')"), (Names{"ref A 3 ->none"}));
  // The comment runs on over the continuation line of the same statement.
  EXPECT_EQ(check("CHGVAR &⟦A⟧ + /* &B\n  &C */ 1\nCHGVAR &⟦D⟧ 2 /* &E */"),
            (Names{"ref A 3 ->none", "ref D 3 ->none"}));
}

TEST(ClSymbols, CommandReferencesComeInSourceOrder) {
  EXPECT_EQ(check("IF COND(&⟦A⟧ *EQ 1) THEN(GOTO ⟦DONE⟧)\n⟦DONE⟧: RETURN"),
            (Names{"ref A 3 ->none", "ref DONE 11 ->0", "sym DONE 11 label"}));
  EXPECT_EQ(check("MONMSG CPF0000 EXEC(GOTO CMDLBL(⟦ERR⟧))\nELSE CMD(CALLSUBR ⟦S1⟧)\n"
                  "SUBR SUBR(⟦S1⟧)\n⟦ERR⟧: LEAVE ⟦ERR⟧\nITERATE CMDLBL(⟦ERR⟧)"),
            (Names{"ref ERR 11 ->1", "ref S1 10 ->0", "sym S1 10 subroutine", "sym ERR 11 label",
                   "ref ERR 11 ->1", "ref ERR 11 ->1"}));
}

TEST(ClSymbols, SubroutineNameIsFoundInsideItsParentheses) {
  EXPECT_EQ(check("SUBR SUBR(⟦SUB⟧)\nCALLSUBR SUBR(⟦sub⟧)"), (Names{"sym SUB 10 subroutine", "ref SUB 10 ->0"}));
}

// A reference is tied only to a symbol of its own kind, so renaming &X cannot touch GOTO X.
TEST(ClSymbols, ReferencesResolveOnlyToTheirOwnKind) {
  EXPECT_EQ(check("DCL &⟦X⟧ *CHAR\nGOTO ⟦X⟧\n⟦X⟧: CHGVAR &⟦X⟧ 'a'\nCALLSUBR ⟦X⟧"),
            (Names{"sym X 3 *CHAR 32", "ref X 11 ->1", "sym X 11 label", "ref X 3 ->0", "ref X 10 ->none"}));
}

TEST(ClSymbols, NestedLabelsAndRefusedStatementsGiveNoNames) {
  // Only top-level labels are declared; a refused statement yields nothing.
  EXPECT_EQ(check("IF COND(&⟦A⟧) THEN(INNER: RETURN)\nGOTO\nCHGVAR &B"), (Names{"ref A 3 ->none"}));
}

TEST(ClSymbols, HelpersOfTheSymbolTable) {
  EXPECT_TRUE(cl::names_equal("Loop", "LOOP"));
  EXPECT_FALSE(cl::names_equal("LOOP", "LOOPS"));
  EXPECT_FALSE(cl::names_equal("\xC3\xA9", "\xC3\x89")); // only ASCII letters fold
  EXPECT_EQ(cl::type_text(cl::ClType::Dec, 15, 5), "*DEC (15 5)");
  std::vector<lsp::Symbol> symbols;
  cl::add_symbol(symbols, "ab\xC3\xA9", NameKind::Label, lsp::Span{}, "label");
  EXPECT_EQ(symbols[0].name, "AB\xC3\xA9");
  EXPECT_FALSE(symbols[0].container);
}

} // namespace
