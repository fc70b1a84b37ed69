// The feature answers on hand-built analyses: what a position points at, hover, definition,
// rename, completion, the outline and the display name.
#include <gtest/gtest.h>

#include "document_builder.hpp"
#include "json_compare.hpp"
#include "lsp-common/completion.hpp"
#include "lsp-common/display_name.hpp"
#include "lsp-common/document_symbols.hpp"
#include "lsp-common/navigation.hpp"
#include "lsp-common/rename.hpp"
#include "lsp-common/target.hpp"
#include "lsp-common/text_util.hpp"

namespace {

using namespace lsptest;
using lsp::NameKind;

// Every document in these tests is built under this URI, so it is also the key that rename puts
// its edits under and the URI a definition in the main source reports.
constexpr const char* kUri = "file:///src/prog.clle";

// Uses the line index of source 0, so the offset must point into the main text. An offset into an
// included source would be turned into a position by the wrong line table.
lsp::Position position_of(const lsp::AnalyzedDocument& d, std::size_t offset) {
  return d.line_indexes.front().offset_to_position(offset);
}

// A result as its JSON text, or "failed: TEXT".
std::string outcome_text(const lsp::FeatureOutcome& outcome) {
  // Comparing outcomes as text lets one EXPECT_EQ cover both alternatives, and a mismatch prints
  // the failure message or the JSON instead of an opaque variant.
  if (const auto* failed = std::get_if<lsp::FeatureOutcome::Failed>(&outcome.value)) return "failed: " + failed->message;
  if (const auto* result = std::get_if<json::Value>(&outcome.value)) return json::write(*result);
  return "not handled";
}

// Gives LINE:CHAR-LINE:CHAR with the zero-based numbers of the protocol, for example 0:9-0:14 for
// five characters starting at column 9 of the first line.
std::string range_text(const lsp::Range& r) {
  return std::to_string(r.start.line) + ":" + std::to_string(r.start.character) + "-" + std::to_string(r.end.line) + ":" +
         std::to_string(r.end.character);
}

// Takes byte offsets into the main text, with the end offset just behind the last character, as
// annotate() returns them. Both ends go through position_of, so the expected JSON follows the same
// line index as the code under test.
std::string range_json(const lsp::AnalyzedDocument& d, std::pair<std::size_t, std::size_t> range) {
  auto p = [&](std::size_t o) {
    auto q = position_of(d, o);
    return R"({"line":)" + std::to_string(q.line) + R"(,"character":)" + std::to_string(q.character) + "}";
  };
  return R"({"start":)" + p(range.first) + R"(,"end":)" + p(range.second) + "}";
}

// The stripped text puts the declaration at 9..14 and the resolved use at 32..37. Point 2 is
// offset 37, the end of the use, and still counts as on it, because an editor's cursor behind the
// last letter of a word is expected to belong to that word.
TEST(TargetAt, ReferencesFirstThenDeclarationsAndTheEndOfASpanCounts) {
  // The declaration also carries an unresolved use, which is passed over. Points: 0 in the
  // declaration, 1 on a symbol with an empty span, 2 just behind the resolved use, 3 one past it.
  auto src = annotate("DCL VAR(&⟦C‸OUNT⟧) X(⟦⟧‸)\nCHGVAR VAR(&⟦COUNT⟧‸) ‸\n");
  // The unresolved reference covers the same span as the declaration of symbol 0. If the search
  // stopped at the first reference that contains the position, point 0 would yield no symbol; the
  // expected result shows it goes on to the declarations.
  auto d = DocumentBuilder()
               .source(src.text)
               .symbol("COUNT", NameKind::Variable, span_of(src.range(0)), "*DEC (15 5)")
               .symbol("EMPTY", NameKind::Variable, span_of(src.range(1)))
               .reference(std::nullopt, span_of(src.range(0)))
               .reference(0, span_of(src.range(2)))
               .build(kUri);
  struct Case {
    std::size_t point;
    std::optional<std::uint32_t> symbol;
    std::string range;
  };
  // Point 2 expects the range of the use, not that of the declaration, though both lead to symbol
  // 0. The empty strings belong to points that find nothing and are not compared.
  const Case cases[] = {
      {0, 0, range_text(lsp::span_range(d.line_indexes[0], span_of(src.range(0))))},
      {2, 0, range_text(lsp::span_range(d.line_indexes[0], span_of(src.range(2))))},
      {3, std::nullopt, ""},
      {1, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    auto target = lsp::target_at(d, position_of(d, src.point(c.point)));
    // This has to be an ASSERT: were a target found where none is expected, the lines below would
    // dereference an empty c.symbol.
    ASSERT_EQ(target.has_value(), c.symbol.has_value()) << c.point;
    if (target) {
      EXPECT_EQ(target->symbol, *c.symbol) << c.point;
      EXPECT_EQ(range_text(target->range), c.range) << c.point;
    }
  }
}

// Three spellings are in play: the symbol is COUNT, the declaration has Count and the use has
// COUNT. The hover shows the one in the declaration, while its range is that of the use under the
// cursor. The detail is trimmed before it goes into the code block.
TEST(Hover, ANameGivesItsDeclarationKindAndContainer) {
  auto src = annotate("DCL VAR(&⟦Count⟧) TYPE(*CHAR) LEN(10)\nCHGVAR VAR(&⟦COUN‸T⟧) VALUE(' ')\n");
  auto d = DocumentBuilder()
               .source(src.text)
               .symbol("COUNT", NameKind::Variable, span_of(src.range(0)), "  *CHAR 10 \n")
               .symbol("SUB", NameKind::Subfield, span_of(src.range(0)), "", "DS1")
               .reference(0, span_of(src.range(1)))
               .build(kUri);
  EXPECT_EQ(lsp::hover(d, position_of(d, src.point()), "orvex-cl"),
            parse(R"({"contents":{"kind":"markdown","value":"```orvex-cl\n*CHAR 10\n```\n\n**Count** · variable"},"range":)" +
                  range_json(d, src.range(1)) + "}"));
  // SUB shares its span with the first symbol, so it can be found only once that symbol is gone.
  // The reference has to go too, since its index 0 would point at SUB after the erase.
  d.references.clear();
  d.symbols.erase(d.symbols.begin());
  // An empty detail still yields a code block, with a blank line inside. The text at the span is
  // Count, which does not match SUB, so the symbol's own name is shown.
  EXPECT_EQ(*lsp::hover(d, position_of(d, src.range(0).first), "orvex-x").find("contents")->find("value"),
            json::Value("```orvex-x\n\n```\n\n**SUB** · subfield in DS1")); // the span holds another name
}

TEST(Hover, NamesFromIncludesAndIncludeLines) {
  // Line 2 includes OUTER (source 1), which includes INNER (source 2) on its line 1; line 3 includes a
  // member that was not found.
  auto src = annotate("PGM\n  /COPY QGPL/QCLSRC,OUTER  \n  /COPY NOPE‸\n‸");
  auto d = DocumentBuilder()
               .source(src.text)
               .source("/COPY INNER\n", lsp::At::member("QGPL", "QCLSRC", "OUTER"), "orvexmbr://dev/QGPL/QCLSRC/OUTER.clle")
               .source("DCL &X\n", lsp::At::path("/inc/inner.clle"))
               .include(1, 2)
               .include(2, 1, 1)
               .include(std::nullopt, 3)
               .symbol("X", NameKind::Variable, lsp::Span{5, 6}, "*LGL", std::nullopt, 2)
               .reference(0, span_of({src.text.find("OUTER"), src.text.find("OUTER") + 5}))
               .build(kUri);
  lsp::Position on_reference = position_of(d, src.text.find("OUTER") + 1);
  // The name wins over the include statement around it. X is declared in source 2, which is
  // reached through source 1, so the statement quoted is the one in the main document that starts
  // the chain, while the location in brackets is that of the source declaring X.
  EXPECT_EQ(*lsp::hover(d, on_reference, "orvex-cl").find("contents")->find("value"),
            json::Value("```orvex-cl\n*LGL\n```\n\n**X** · variable\n\nFrom `/COPY QGPL/QCLSRC,OUTER` (/inc/inner.clle)"));
  // Not on a name: the include statement of the line.
  EXPECT_EQ(lsp::hover(d, lsp::Position{1, 0}, "orvex-cl"),
            parse(R"J({"contents":{"kind":"markdown","value":"```orvex-cl\n/COPY QGPL/QCLSRC,OUTER\n```\n\nQGPL/QCLSRC(OUTER)"}})J"));
  EXPECT_EQ(lsp::hover(d, position_of(d, src.point(0)), "orvex-cl"),
            parse(R"({"contents":{"kind":"markdown","value":"```orvex-cl\n/COPY NOPE\n```\n\nnot found"}})"));
  // The last line has neither a name nor an include, and the answer is a JSON null rather than an
  // empty hover.
  EXPECT_EQ(lsp::hover(d, position_of(d, src.point(1)), "orvex-cl"), json::Value());
}

// Covers both ways to reach another source: through a name declared there, and through the include
// line itself.
TEST(Definition, TheDeclarationOrTheStartOfTheIncludedSource) {
  auto src = annotate("DCL &⟦A⟧\n/COPY ONE\n/COPY TWO\nCHGVAR &⟦A⟧ &⟦B⟧\n");
  auto d = DocumentBuilder()
               .source(src.text)
               .source("\n  DCL &B\n", lsp::At::member("L", "F", "ONE"), "orvexmbr://dev/L/F/ONE.clle")
               .source("", lsp::At::member("L", "F", "TWO"))
               .include(1, 2)
               .include(2, 3)
               .symbol("A", NameKind::Variable, span_of(src.range(0)))
               .symbol("B", NameKind::Variable, lsp::Span{8, 9}, "", std::nullopt, 1)
               .reference(0, span_of(src.range(1)))
               .reference(1, span_of(src.range(2)))
               .build(kUri);
  EXPECT_EQ(lsp::definition(d, position_of(d, src.range(1).first)),
            parse(R"({"uri":"file:///src/prog.clle","range":)" + range_json(d, src.range(0)) + "}"));
  EXPECT_EQ(lsp::definition(d, position_of(d, src.range(2).first)),
            parse(R"({"uri":"orvexmbr://dev/L/F/ONE.clle","range":{"start":{"line":1,"character":7},"end":{"line":1,"character":8}}})"));
  // No name lies at this position, so the include on the line is followed and the target is the
  // empty range at the very start of the included source.
  EXPECT_EQ(lsp::definition(d, lsp::Position{1, 3}),
            parse(R"({"uri":"orvexmbr://dev/L/F/ONE.clle","range":{"start":{"line":0,"character":0},"end":{"line":0,"character":0}}})"));
  EXPECT_EQ(lsp::definition(d, lsp::Position{2, 3}), json::Value()); // the included source has no URI
  EXPECT_EQ(lsp::definition(d, lsp::Position{4, 0}), json::Value());
}

// The references are recorded in the order range 2, range 1, range 1. The expected edits keep that
// order after the declaration and are not sorted by position, so a change that sorts them would
// fail here.
TEST(Rename, EditsForTheDeclarationThenEachReferenceOnce) {
  auto src = annotate("DCL VAR(&⟦COUNT⟧)\nCHGVAR &⟦COU‸NT⟧ (&⟦COUNT⟧ + 1)\nGOTO ⟦COUNT⟧\n‸");
  auto d = DocumentBuilder()
               .source(src.text)
               .symbol("COUNT", NameKind::Variable, span_of(src.range(0)))
               .symbol("COUNT", NameKind::Label, lsp::Span{})
               .reference(0, span_of(src.range(2)))
               .reference(0, span_of(src.range(1)))
               .reference(0, span_of(src.range(1))) // recorded twice: one edit
               .reference(1, span_of(src.range(3))) // another symbol of the same name
               .build(kUri);
  auto edit = [&](std::size_t range) { return R"({"newText":"NEWNAME","range":)" + range_json(d, src.range(range)) + "}"; };
  // The blanks around the new name are trimmed before it goes into the edits. The label COUNT and
  // its use in the GOTO stay untouched, because references are matched by symbol index and not by
  // name.
  EXPECT_EQ(outcome_text(lsp::rename(&d, kUri, position_of(d, src.point(0)), "  NEWNAME  ", lsp::NameQuoting::Plain)),
            parse(R"({"changes":{"file:///src/prog.clle":[)" + edit(0) + "," + edit(2) + "," + edit(1) + "]}}").text);
  // The range offered for editing is that of the use under the cursor, not that of the
  // declaration.
  EXPECT_EQ(outcome_text(lsp::prepare_rename(&d, position_of(d, src.point(0)))), parse(range_json(d, src.range(1))).text);
  // With no name at the position, or no document, prepare_rename answers null and not a failure.
  // The same situations make rename itself fail with a message, as the refusal cases below show.
  EXPECT_EQ(lsp::prepare_rename(&d, position_of(d, src.point(1))), lsp::FeatureOutcome::result(json::Value()));
  EXPECT_EQ(lsp::prepare_rename(nullptr, position_of(d, src.point(0))), lsp::FeatureOutcome::result(json::Value()));
}

// X is declared in a member and Y in a path file, so the messages show both forms of a location.
// They also use the spelling at the declaration: the symbol is X, but the text there has a small
// x.
TEST(Rename, Refusals) {
  auto src = annotate("DCL &⟦A⟧\nCHGVAR &⟦X⟧\n‸");
  auto d = DocumentBuilder()
               .source(src.text)
               .source("DCL &x\n", lsp::At::member("LIB", "QCLSRC", "INC"))
               .source("DCL &y\n", lsp::At::path("/home/me/inc.clle"))
               .symbol("A", NameKind::Variable, span_of(src.range(0)))
               .symbol("X", NameKind::Variable, lsp::Span{5, 6}, "", std::nullopt, 1)
               .symbol("Y", NameKind::Variable, lsp::Span{5, 6}, "", std::nullopt, 2)
               .reference(1, span_of(src.range(1)))
               .build(kUri);
  // The first position is on a name declared here, the second on a use of a name declared in
  // source 1, and the third on the empty last line.
  lsp::Position on_a = position_of(d, src.range(0).first), on_x = position_of(d, src.range(1).first), none = position_of(d, src.point());
  struct Case {
    const lsp::AnalyzedDocument* document;
    lsp::Position position;
    std::string new_name;
    lsp::NameQuoting quoting;
    std::string failure;
  };
  // The name is trimmed first and then judged, so three blanks leave an empty name and a message
  // that starts with a blank. A no-break space inside the name is enough for a refusal. With
  // Quoted the message shows the name in double quotes with escapes, which makes the tab and the
  // zero-width space visible.
  const Case cases[] = {
      {nullptr, on_a, "B", lsp::NameQuoting::Plain, "the document is not analyzed yet"},
      {&d, on_a, "A B", lsp::NameQuoting::Plain, "A B is not a name"},
      {&d, on_a, "   ", lsp::NameQuoting::Plain, " is not a name"},
      {&d, on_a, " A\u00A0B ", lsp::NameQuoting::Plain, "A\u00A0B is not a name"},
      {&d, on_a, "a b", lsp::NameQuoting::Quoted, R"("a b" is not a name)"},
      {&d, on_a, "a\t\"\\b\u200B", lsp::NameQuoting::Quoted, R"("a\t\"\\b\u{200b}" is not a name)"},
      {&d, none, "B", lsp::NameQuoting::Plain, "No name to rename here."},
      {&d, on_x, "B", lsp::NameQuoting::Plain, "x is declared in LIB/QCLSRC(INC); rename it there."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lsp::rename(c.document, kUri, c.position, c.new_name, c.quoting), lsp::FeatureOutcome::failed(c.failure))
        << c.failure;
  EXPECT_EQ(lsp::prepare_rename(&d, on_x), lsp::FeatureOutcome::failed("x is declared in LIB/QCLSRC(INC); rename it there."));
  // No reference in the document leads to Y, so its refusal is asked for directly. A path location
  // is shown as it is, without the LIB/FILE(MEMBER) form.
  EXPECT_EQ(lsp::rename_refusal(d, d.symbols[2]), "y is declared in /home/me/inc.clle; rename it there.");
  // The position and the new name are valid, so the failure comes from the URI alone. The index
  // counts from 0: the blank in the text is character 3.
  EXPECT_EQ(lsp::rename(&d, "bad uri", on_a, "B", lsp::NameQuoting::Plain),
            lsp::FeatureOutcome::failed("unexpected character at index 3"));
}

TEST(Rename, QuotingEscapesWhatDoesNotPrint) {
  struct Case {
    std::string text, quoted;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"\t\r\n", R"("\t\r\n")"},
      {std::string("a\0b", 3), R"("a\0b")"},
      {"\x01\x7F", R"("\u{1}\u{7f}")"},
      {"caf\u00E9 \u4E2D", "\"caf\u00E9 \u4E2D\""},
      {"\u00A0\u2028\uFEFF\U000F0000", R"("\u{a0}\u{2028}\u{feff}\u{f0000}")"},
  };
  for (const Case& c : cases) EXPECT_EQ(lsp::quote_text(c.text), c.quoted) << c.quoted;
}

// Words come first in the order given, then the symbols in document order. A name is taken by the
// first symbol that is actually offered: the second COUNT is dropped, but the LOCAL hidden in
// proc1 leaves its name free for the subfield.
TEST(Completion, TheWordsThenTheFirstSymbolOfEachName) {
  const lsp::CompletionWord words[] = {{"PGM", lsp::WordKind::Command}, {"%SST", lsp::WordKind::BuiltInFunction},
                                       {"*EQ", lsp::WordKind::SpecialRegister}};
  auto src = annotate("DCL &⟦Count⟧\nDCL &⟦COUNT⟧\nLEAVE:\n");
  auto d = DocumentBuilder()
               .source(src.text)
               .symbol("COUNT", NameKind::Variable, span_of(src.range(0)), "*DEC (15 5)")
               .symbol("COUNT", NameKind::Variable, span_of(src.range(1)), "*CHAR 1")
               .symbol("LOCAL", NameKind::Variable, lsp::Span{}, "", "proc1") // its container is a procedure
               .symbol("LOCAL", NameKind::Subfield, lsp::Span{}, "", "DS")    // the skipped one did not take the name
               .symbol("PROC1", NameKind::Procedure, lsp::Span{})
               .symbol("LEAVE", NameKind::Label, lsp::Span{})
               .build(kUri);
  // The kinds are the protocol's completion item numbers, for example 3 for a function and 6 for a
  // variable, which labels use as well. The label has the spelling of the declaration, while
  // sortText is a 0 followed by the symbol's own name, so Count sorts as 0COUNT and comes before
  // PGM, which has no sortText and sorts by its label. An empty detail is left out of the item.
  EXPECT_EQ(lsp::completion_items(words, &d), parse(R"J([
      {"label":"PGM","kind":9,"detail":"command"},
      {"label":"%SST","kind":3,"detail":"built-in function"},
      {"label":"*EQ","kind":21,"detail":"special register"},
      {"label":"Count","kind":6,"detail":"*DEC (15 5)","sortText":"0COUNT"},
      {"label":"LOCAL","kind":5,"sortText":"0LOCAL"},
      {"label":"PROC1","kind":3,"sortText":"0PROC1"},
      {"label":"LEAVE","kind":6,"sortText":"0LEAVE"}])J"));
  // Without an analysis the words are still offered, so completion works before the first analysis
  // is ready.
  EXPECT_EQ(json::write(lsp::completion_items(words, nullptr)), json::write(*json::parse(R"([
      {"label":"PGM","kind":9,"detail":"command"},
      {"label":"%SST","kind":3,"detail":"built-in function"},
      {"label":"*EQ","kind":21,"detail":"special register"}])")));
}

// Inside a procedure (named by the language, ASCII case aside) its own symbols are offered too; a
// container that names no procedure never hides a symbol.
TEST(Completion, AProceduresOwnSymbolsInsideIt) {
  // TOTAL occurs once in each procedure, and the container Proc1 differs in case from the symbol
  // PROC1. CUST is no symbol at all, so NAME has a container that is not a procedure.
  auto d = DocumentBuilder()
               .source("")
               .symbol("TOTAL", NameKind::Variable, lsp::Span{}, "", "Proc1")
               .symbol("TOTAL", NameKind::Variable, lsp::Span{}, "", "PROC2")
               .symbol("NAME", NameKind::Subfield, lsp::Span{}, "", "CUST")
               .symbol("PROC1", NameKind::Procedure, lsp::Span{})
               .symbol("PROC2", NameKind::Procedure, lsp::Span{})
               .build(kUri);
  auto labels = [&](std::optional<std::string_view> procedure) {
    std::vector<std::string> out;
    // The result needs a name of its own: if_array() returns a pointer into it, and a temporary
    // would be gone before the loop body runs.
    const json::Value items = lsp::completion_items({}, &d, procedure);
    for (const json::Value& item : *items.if_array())
      out.push_back(*item.find("label")->if_string());
    return out;
  };
  EXPECT_EQ(labels(std::nullopt), (std::vector<std::string>{"NAME", "PROC1", "PROC2"}));
  // The list keeps symbol order, so TOTAL comes ahead of NAME here. Of the two TOTAL symbols one
  // is offered, since the other belongs to PROC1.
  EXPECT_EQ(labels("proc2"), (std::vector<std::string>{"TOTAL", "NAME", "PROC1", "PROC2"}));
  // Naming something that is not a procedure opens nothing: both TOTAL symbols stay hidden, and
  // NAME is listed just as it was without a procedure.
  EXPECT_EQ(labels("CUST"), (std::vector<std::string>{"NAME", "PROC1", "PROC2"}));
}

// X refers to source 1, which is the empty source added at the end of the chain. It has to vanish
// without disturbing the order of the symbols around it.
TEST(DocumentSymbols, AFlatListKeepsTheSymbolOrderAndKinds) {
  auto src = annotate("⟦LOOP⟧: DCL &⟦A⟧\nDCL &⟦B⟧\nSUBR ⟦S1⟧\n");
  auto d = DocumentBuilder()
               .source(src.text)
               .symbol("LOOP", NameKind::Label, span_of(src.range(0)), "label")
               .symbol("A", NameKind::Variable, span_of(src.range(1)), "*CHAR 1")
               .symbol("X", NameKind::Variable, lsp::Span{}, "", std::nullopt, 1) // another source: left out
               .symbol("B", NameKind::Variable, span_of(src.range(2)))
               .symbol("S1", NameKind::Subroutine, span_of(src.range(3)), "subroutine")
               .source("")
               .build(kUri);
  // Without an extent or children, range and selectionRange are the same span of the name. The
  // detail member is absent when the detail is empty, as for B. The kinds are the protocol's
  // symbol kind numbers, such as 13 for a variable.
  auto node = [&](std::string name, int kind, std::size_t range, std::string detail) {
    std::string r = range_json(d, src.range(range));
    return R"({"name":")" + name + R"(","kind":)" + std::to_string(kind) + R"(,"range":)" + r + R"(,"selectionRange":)" + r +
           (detail.empty() ? "" : R"(,"detail":")" + detail + "\"") + "}";
  };
  EXPECT_EQ(lsp::document_symbols(d), parse("[" + node("LOOP", 20, 0, "label") + "," + node("A", 13, 1, "*CHAR 1") + "," +
                                            node("B", 13, 2, "") + "," + node("S1", 6, 3, "subroutine") + "]"));
}

// The outline's shape: "NAME(CHILD,CHILD)" for each root.
std::string shape(const json::Value& nodes) {
  // Recurses into any children member it finds, so a leaf carrying an empty children array would
  // print as NAME() and fail the comparison. The outlines below thus also check that leaves have
  // no such member.
  std::string out;
  for (const json::Value& n : *nodes.if_array()) {
    if (!out.empty()) out += ",";
    out += *n.find("name")->if_string();
    if (const json::Value* children = n.find("children")) out += "(" + shape(*children) + ")";
  }
  return out;
}

TEST(DocumentSymbols, ParentsByContainerRankAndDistance) {
  struct Member {
    const char* name;
    NameKind kind;
    const char* container;
  };
  struct Case {
    std::vector<Member> members;
    const char* outline;
  };
  // Distance is counted in symbol positions. In the second case B is at index 4, one step from the
  // DS at 3 and four from the DS at 0, so it goes to the later one; in the third, A is one step
  // from both. The cycle case matters because symbols that are each other's parent have no root
  // above them and would drop out of the outline altogether.
  const Case cases[] = {
      // The record format outranks the file of the same name; case does not matter.
      {{{"CUST", NameKind::File, nullptr}, {"CUST", NameKind::RecordFormat, nullptr}, {"NAME", NameKind::Field, "cust"}},
       "CUST,CUST(NAME)"},
      // Equal rank: the nearer one; equal distance: the earlier one.
      {{{"DS", NameKind::DataStructure, nullptr}, {"A", NameKind::Subfield, "DS"}, {"X", NameKind::Variable, nullptr},
        {"DS", NameKind::DataStructure, nullptr}, {"B", NameKind::Subfield, "DS"}},
       "DS(A),X,DS(B)"},
      {{{"DS", NameKind::DataStructure, nullptr}, {"A", NameKind::Subfield, "DS"}, {"DS", NameKind::DataStructure, nullptr}},
       "DS(A),DS"},
      // Kinds that hold nothing, and a container naming itself, give no parent.
      {{{"V", NameKind::Variable, nullptr}, {"W", NameKind::Variable, "V"}, {"P", NameKind::Procedure, "P"}}, "V,W,P"},
      // Two structures naming each other are both roots, and so is every symbol whose chain runs into them.
      {{{"D1", NameKind::DataStructure, "D2"}, {"D2", NameKind::DataStructure, "D1"}, {"S", NameKind::Subfield, "D1"}},
       "D1,D2,S"},
  };
  for (const Case& c : cases) {
    DocumentBuilder b;
    b.source("");
    // A null container has to become nullopt explicitly, since building a std::string from a null
    // pointer is undefined.
    for (const Member& m : c.members)
      b.symbol(m.name, m.kind, lsp::Span{}, "", m.container ? std::optional<std::string>(m.container) : std::nullopt);
    EXPECT_EQ(shape(lsp::document_symbols(b.build(kUri))), c.outline) << c.outline;
  }
}

// The chain has twenty procedures, each contained in the one before, so uncut it would be nested
// twenty deep.
TEST(DocumentSymbols, DepthIsCutAtSixteenAndParentsCoverTheirChildren) {
  DocumentBuilder chain;
  chain.source("");
  for (int i = 0; i < 20; ++i)
    chain.symbol("P" + std::to_string(i), NameKind::Procedure, lsp::Span{},
                 "", i == 0 ? std::nullopt : std::optional<std::string>("P" + std::to_string(i - 1)));
  // The root P0 is depth 0 and P16 is depth 16, the last one kept; P17 to P19 are dropped and not
  // moved up. The loop wraps from the inside out: P16, then P15(P16), and so on to P0.
  std::string expected = "P16";
  for (int i = 15; i >= 0; --i) expected = "P" + std::to_string(i) + "(" + expected + ")";
  EXPECT_EQ(shape(lsp::document_symbols(chain.build(kUri))), expected);

  auto src = annotate("⟦SUB⟧ one\ntwo ⟦DS⟧\n");
  auto d = DocumentBuilder()
               .source(src.text)
               .symbol("DS", NameKind::DataStructure, span_of(src.range(1)))
               .symbol("SUB", NameKind::Subfield, span_of(src.range(0)), "", "DS")
               .build(kUri);
  const json::Value outline = lsp::document_symbols(d);
  const json::Value& root = (*outline.if_array())[0];
  // DS is at 1:4-1:6 and its child SUB at 0:0-0:3, before it in the text. The parent's range is
  // the union of the two, 0:0-1:6, while selectionRange stays on the parent's own name.
  EXPECT_EQ(*root.find("range"), parse(R"({"start":{"line":0,"character":0},"end":{"line":1,"character":6}})"));
  EXPECT_EQ(*root.find("selectionRange"), parse(range_json(d, src.range(1))));
}

// A symbol's extent is its range, widened where its name or a child lies outside it.
TEST(DocumentSymbols, TheRangeIsTheExtentWidenedToTheNameAndTheChildren) {
  // The markers nest, and ranges are numbered by their opening bracket: 0 is the whole statement,
  // 1 is P, 2 is X and 3 is Y.
  auto src = annotate("⟦CREATE ⟦P⟧ BEGIN\n  ⟦X⟧\nEND;⟧\n⟦Y⟧ after\n");
  DocumentBuilder b;
  b.source(src.text)
      .symbol("P", NameKind::Routine, span_of(src.range(1)))
      .symbol("X", NameKind::Variable, span_of(src.range(2)), "", "P")
      .symbol("Y", NameKind::Variable, span_of(src.range(3)), "", "P");
  // The extent ends at 2:4. X lies inside it and changes nothing, but Y at 3:0-3:1 lies behind it
  // and moves the end of the range to 3:1.
  b.document.symbols[0].extent = span_of(src.range(0));
  json::Value outline = lsp::document_symbols(b.build(kUri));
  const json::Value& root = (*outline.if_array())[0];
  EXPECT_EQ(*root.find("range"), parse(R"({"start":{"line":0,"character":0},"end":{"line":3,"character":1}})"));
  EXPECT_EQ(*root.find("selectionRange"), parse(R"({"start":{"line":0,"character":7},"end":{"line":0,"character":8}})"));

  // An extent that leaves the name out still takes it in.
  b.document.symbols.resize(1);
  // The children are gone, so just the name and the extent count. The extent is now the span of X,
  // 1:2-1:3, and the name is at 0:7-0:8, which together give 0:7-1:3.
  b.document.symbols[0].extent = span_of(src.range(2));
  // This assignment replaces the tree that root refers to, so the check below looks the first node
  // up again.
  outline = lsp::document_symbols(b.build(kUri));
  EXPECT_EQ(*(*outline.if_array())[0].find("range"), parse(R"({"start":{"line":0,"character":7},"end":{"line":1,"character":3}})"));
}

// A parent the front end names wins over the container's name, when it is another symbol of the
// document; a symbol's extent widens its range, children widen it further.
TEST(DocumentSymbols, ParentsNamedByIndexAndExtents) {
  struct Member {
    const char* name;
    NameKind kind;
    const char* container;
    std::optional<std::uint32_t> parent;
    std::uint32_t source = 0;
  };
  struct Case {
    std::vector<Member> members;
    const char* outline;
  };
  const Case cases[] = {
      // Subfield under its structure, although its container names the procedure.
      {{{"P", NameKind::Procedure, nullptr, {}}, {"DS", NameKind::DataStructure, "P", {}}, {"A", NameKind::Subfield, "P", 1u}},
       "P(DS(A))"},
      // A parameter under its prototype, a kind that holds nothing by name.
      {{{"PR", NameKind::Prototype, nullptr, {}}, {"X", NameKind::Parameter, nullptr, 0u}, {"C", NameKind::Constant, nullptr, {}},
        {"V", NameKind::Constant, nullptr, 2u}},
       "PR(X),C(V)"},
      // Itself, past the end or in another source: the container decides.
      {{{"DS", NameKind::DataStructure, nullptr, {}}, {"A", NameKind::Subfield, "DS", 1u}, {"B", NameKind::Subfield, "DS", 9u},
        {"I", NameKind::DataStructure, nullptr, {}, 1}, {"C", NameKind::Subfield, "DS", 3u}},
       "DS(A,B,C)"},
  };
  for (const Case& c : cases) {
    DocumentBuilder b;
    b.source("").source("");
    for (const Member& m : c.members) {
      b.symbol(m.name, m.kind, lsp::Span{}, "", m.container ? std::optional<std::string>(m.container) : std::nullopt, m.source);
      // Sets the parent on the symbol just added, so this has to follow b.symbol() directly.
      b.document.symbols.back().parent = m.parent;
    }
    EXPECT_EQ(shape(lsp::document_symbols(b.build(kUri))), c.outline) << c.outline;
  }

  auto src = annotate("⟦dcl-proc ⟦P⟧;\n  x = 1;\nend-proc;⟧\nafter\n");
  DocumentBuilder b;
  b.source(src.text).symbol("P", NameKind::Procedure, span_of(src.range(1)));
  // There are no children here, so the range is exactly the extent, 0:0-2:9, and selectionRange is
  // the name at 0:9-0:10.
  b.document.symbols.back().extent = span_of(src.range(0));
  lsp::AnalyzedDocument d = b.build(kUri);
  const json::Value outline = lsp::document_symbols(d);
  const json::Value& root = (*outline.if_array())[0];
  EXPECT_EQ(*root.find("range"), parse(range_json(d, src.range(0))));
  EXPECT_EQ(*root.find("selectionRange"), parse(range_json(d, src.range(1))));
}

TEST(DisplayName, TheNameAsWrittenWhenTheSpanHoldsIt) {
  // The offsets in the cases count bytes: count is at 5..10, and the accented word takes 11..16
  // because each accented letter is two bytes long.
  const std::vector<lsp::Source> sources{lsp::Source{"dcl &count \xC3\xA9t\xC3\xA9", {}, {}}};
  struct Case {
    std::string name;
    lsp::Span span;
    std::uint32_t source;
    std::string shown;
  };
  // The span is used only if it lies within an existing source, has its ends in order and matches
  // the name apart from ASCII case; otherwise the symbol's own name is shown. The span 11..15
  // matches byte for byte once T is folded, but it cuts the last letter in half, and showing it
  // would put broken UTF-8 into an answer.
  const Case cases[] = {
      {"COUNT", {5, 10}, 0, "count"},
      {"COUNTS", {5, 10}, 0, "COUNTS"},       // another length
      {"COUNX", {5, 10}, 0, "COUNX"},         // other letters
      {"COUNT", {5, 99}, 0, "COUNT"},         // past the text
      {"COUNT", {10, 5}, 0, "COUNT"},         // reversed
      {"COUNT", {5, 10}, 1, "COUNT"},         // no such source
      {"\xC3\xA9T", {11, 14}, 0, "\xC3\xA9t"}, // only ASCII letters fold
      {"\xC3\xA9T\xC3", {11, 15}, 0, "\xC3\xA9T\xC3"}, // ends inside a character
      {"", {0, 0}, 0, ""},
  };
  for (const Case& c : cases) {
    lsp::Symbol s{c.name, "", std::nullopt, c.source, c.span, NameKind::Variable};
    EXPECT_EQ(lsp::display_name(sources, s), c.shown) << c.name;
  }
}

} // namespace
