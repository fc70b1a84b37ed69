// The folding blocks of analysed RPG sources. Each case marks its blocks in the source with "⟦"
// at the block's first line and "⟧" on its last; procedure blocks also carry their name.
#include "lsp-rpgle/rpg_blocks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lsp-common/annotated_source.hpp"
#include "lsp-rpgle/rpg_adapter.hpp"
#include "rpg/analysis/analysis_harness.hpp"

namespace lsprpgle {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Block.
// Without it a failed comparison would not show names and lines in readable form; an unnamed block
// prints as "-".
inline void PrintTo(const Block& b, std::ostream* os) { *os << (b.name ? *b.name : "-") << " " << b.start << ".." << b.end; }
} // namespace lsprpgle

namespace {

using lsprpgle::Block;

// A fixed-form calculation: factor 1 in columns 12-25, the operation from 26, factor 2 from 36.
std::string calc(std::string factor1, std::string opcode, std::string factor2 = "") {
  // resize pads short values and cuts long ones, which keeps the columns fixed: 11 leading
  // characters, 14 for factor 1 and 10 for the operation put factor 2 at column 36.
  factor1.resize(14, ' ');
  opcode.resize(10, ' ');
  return "     C     " + factor1 + opcode + factor2;
}

// Counts the newlines before the offset, so the first line is 1 and an offset at the end of a
// line, ahead of its newline, still belongs to that line.
std::uint32_t line_of(const std::string& text, std::size_t offset) {
  return 1 + static_cast<std::uint32_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Runs the analysis and the adapter as the server side would see them and returns a copy of the
// view, which therefore outlives the front end's result. The cast is not checked: the adapter's
// data has to be an RpgView.
lsprpgle::RpgView view_of(const std::string& text, rpgtest::Members* members = nullptr) {
  lsp::FrontEndResult result = lsprpgle::adapt(rpgtest::analyze(text, rpg::At(), members));
  return *std::dynamic_pointer_cast<const lsprpgle::RpgView>(result.data);
}

struct Case {
  std::string what;
  std::string marked;             // the document, blocks marked
  std::vector<std::string> names; // of the marked blocks in marking order; "" for unnamed
  // The key has to be in the form the lookup uses: upper case, with *LIBL where the directive
  // names no library. "/copy qcpysrc,more" is found under "*LIBL/QCPYSRC,MORE".
  std::vector<std::pair<std::string, std::string>> members = {}; // copied members: "LIB/FILE,MBR", text
};

// Turns each marked range into an expected block of one-based document lines, analyses the text
// without its marks and compares the whole list, so an extra block fails as surely as a lacking
// one.
void run(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    lsptest::AnnotatedSource source = lsptest::annotate(c.marked);
    rpgtest::Members members;
    for (const auto& [key, text] : c.members) members.add(key, text);
    std::vector<Block> expected;
    for (std::size_t i = 0; i < source.ranges.size(); ++i) {
      std::optional<std::string> name;
      // The list of names may be shorter than the list of ranges; the remaining blocks are then
      // expected without a name, which is why most cases pass {}.
      if (i < c.names.size() && !c.names[i].empty()) name = c.names[i];
      expected.push_back(Block{name, line_of(source.text, source.ranges[i].first), line_of(source.text, source.ranges[i].second)});
    }
    // The comparison depends on order, so the expected blocks are put in the order rpg_blocks
    // reports: by first line, then by last line.
    std::stable_sort(expected.begin(), expected.end(), [](const Block& a, const Block& b) {
      return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    lsprpgle::RpgView view = view_of(source.text, &members);
    EXPECT_EQ(lsprpgle::rpg_blocks(view), expected) << c.what << "\n" << source.text;
    // Every copied member was read in.
    std::set<std::uint32_t> sources;
    for (const lsprpgle::LinePlace& place : view.line_map) sources.insert(place.source);
    // The document itself is one source, hence the 1. Without this check a member that was not
    // found could let a case expecting no block pass for the wrong reason.
    EXPECT_EQ(sources.size(), 1 + c.members.size()) << c.what;
  }
}

TEST(RpgBlocks, Declarations) {
  run({
      {"a data structure down to its last subfield",
       "**FREE\n⟦dcl-ds cust;\n  name char(10);\n\n  id int(10);⟧\nend-ds;\n", {}},
      {"a data structure without subfields gives none", "**FREE\ndcl-ds cust len(10);\nend-ds;\n", {}},
      {"a group whose members all lie on its own line gives none", "**FREE\ndcl-ds d; a char(1); end-ds;\n", {}},
      {"a prototype with its parameters",
       "**FREE\n⟦dcl-pr send;\n  text char(10) const;⟧\nend-pr;\n", {}},
      {"a nested data structure folds inside the outer one",
       "**FREE\n⟦dcl-ds order qualified;\n  ⟦dcl-ds line;\n    qty int(10);⟧\n  end-ds;\n  total int(10);⟧\nend-ds;\n", {}},
      {"a group whose last member comes from a copied member gives none",
       "**FREE\ndcl-ds cust;\n  name char(10);\n/copy qcpysrc,more\nend-ds;\n", {},
       {{"*LIBL/QCPYSRC,MORE", "**FREE\n  id int(10);\n"}}},
  });
}

TEST(RpgBlocks, Calculations) {
  run({
      {"IF ... ENDIF", "**FREE\n⟦if a = 1;\n  b = 2;\nendif;⟧\n", {}},
      {"nested IF, DOW: two blocks, the outer first",
       "**FREE\n⟦if a = 1;\n  ⟦dow b < 2;\n    b += 1;\n  enddo;⟧\nendif;⟧\n", {}},
      {"SELECT ... ENDSL, MONITOR ... ENDMON, FOR ... ENDFOR",
       "**FREE\n⟦select;\n  when a = 1;\n    b = 1;\n  other;\n    b = 2;\nendsl;⟧\n"
       "⟦monitor;\n  b = 3;\non-error;\nendmon;⟧\n⟦for i = 1 to 3;\n  b += i;\nendfor;⟧\n", {}},
      {"BEGSR ... ENDSR", "**FREE\n⟦begsr calc;\n  a = 1;\nendsr;⟧\n", {}},
      {"ENDIF without an open block changes nothing; IF without ENDIF gives none",
       "**FREE\nendif;\nif a = 1;\n  b = 2;\n", {}},
      {"fixed-form IFxx, DOWxx and DO ... END; END closes the innermost block",
       "⟦" + calc("A", "IFEQ", "B") + "\n" + "⟦" + calc("C", "DOWLT", "10") + "\n" + calc("", "EVAL", "C = C + 1") + "\n" +
           calc("", "ENDDO") + "⟧\n" + "⟦" + calc("", "DO", "5") + "\n" + calc("", "END") + "⟧\n" + calc("", "ENDIF") + "⟧\n",
       {}},
      {"END closes a fixed-form SELECT",
       "⟦" + calc("", "SELECT") + "\n" + calc("", "WHEN", "A = 1") + "\n" + calc("", "EVAL", "B = 1") + "\n" +
           calc("", "END") + "⟧\n",
       {}},
      {"CASxx ... ENDCS neither opens nor closes: the IF around it keeps its block",
       "⟦" + calc("", "IF", "A = 1") + "\n" + calc("A", "CASEQ", "1") + "        SUB1\n" + calc("", "ENDCS") + "\n" +
           calc("", "ENDIF") + "⟧\n",
       {}},
  });
}

TEST(RpgBlocks, Procedures) {
  run({
      {"a procedure, its interface and its own groups",
       "**FREE\n⟦dcl-proc show;\n  ⟦dcl-pi *n;\n    x int(10);⟧\n  end-pi;\n  ⟦if x = 1;\n    x = 2;\n  endif;⟧\nend-proc;⟧\n",
       {"SHOW", "", ""}},
      {"an IF of the main calculations and an ENDIF inside a procedure do not pair",
       "**FREE\nif a = 1;\n⟦dcl-proc p;\n  endif;\nend-proc;⟧\n", {"P"}},
  });
}

// Copied lines take up logical line numbers of their own, so everything after the copy has to be
// mapped back. In the first case the blocks must come out as 2 to 6 and 7 to 9, in spite of the 50
// lines read in between.
TEST(RpgBlocks, LinesOfCopiedMembersAreDocumentLines) {
  std::string fifty = "**FREE\n";
  for (int i = 0; i < 49; ++i) fifty += "// line " + std::to_string(i) + "\n";
  run({
      {"a member of 50 lines copied inside the block",
       "**FREE\n⟦if a = 1;\n  b = 1;\n/copy qcpysrc,big\n  b = 2;\nendif;⟧\n⟦dow b < 2;\n  b += 1;\nenddo;⟧\n", {},
       {{"*LIBL/QCPYSRC,BIG", fifty}}},
      {"a member that ends early with /EOF",
       "**FREE\n⟦if a = 1;\n/copy qcpysrc,short\n  b = 2;\nendif;⟧\n⟦dcl-proc p;\n  b = 3;\nend-proc;⟧\n", {"", "P"},
       {{"*LIBL/QCPYSRC,SHORT", "**FREE\n// read\n/eof\n// never read\n// never read either\n"}}},
      {"blocks inside a copied member are not the document's",
       "**FREE\n/copy qcpysrc,blocks\n", {}, {{"*LIBL/QCPYSRC,BLOCKS", "**FREE\nif a = 1;\n  b = 1;\nendif;\n"}}},
  });
}

// Copies nested past the limit of 32 levels stop there; the lines after them still map.
TEST(RpgBlocks, CopiesNestedPastTheLimit) {
  rpgtest::Members members;
  // Each member copies the next one, so a single directive in the document starts a chain 40
  // members deep.
  for (int k = 0; k < 40; ++k)
    members.add("*LIBL/QCPYSRC,M" + std::to_string(k), "**FREE\n// level " + std::to_string(k) + "\n/copy qcpysrc,m" +
                                                           std::to_string(k + 1) + "\n// after\n");
  lsptest::AnnotatedSource source = lsptest::annotate("**FREE\n⟦if a = 1;\n/copy qcpysrc,m0\n  b = 2;\nendif;⟧\n");
  lsprpgle::RpgView view = view_of(source.text, &members);
  std::set<std::uint32_t> sources;
  for (const lsprpgle::LinePlace& place : view.line_map) sources.insert(place.source);
  // With no limit the document and the 40 members would make 41 sources. The two bounds show that
  // copying went deep and still stopped, without fixing whether the document counts as a level.
  EXPECT_GT(sources.size(), 30u);
  EXPECT_LT(sources.size(), 41u);
  EXPECT_EQ(lsprpgle::rpg_blocks(view), (std::vector<Block>{{std::nullopt, line_of(source.text, source.range().first),
                                                             line_of(source.text, source.range().second)}}));
}

// Views built by hand for what sources cannot show directly.
TEST(RpgBlocks, MappingSortingAndDuplicates) {
  using lsprpgle::CalcLine;
  using lsprpgle::DeclNode;
  using lsprpgle::LinePlace;
  lsprpgle::RpgView view;
  // Logical lines 1-4 are document lines 1-4, 5 is a member line, 6 maps to document line 3.
  view.line_map = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 1}, {0, 3}};
  view.calculations = {{"IF", 1}, {"ENDIF", 4}, {"IF", 0}, {"ENDIF", 2}, {"DOW", 2}, {"ENDDO", 5},
                       {"DO", 4}, {"END", 9}, {"DO", 4}, {"END", 6}};
  view.procedures = {{"p", DeclNode{1, {DeclNode{4, {}}}}, {}, {}, 1, 4}};
  // The procedure's block is collected after the main IF with the same lines, yet both are one
  // range: the first collected stays. Index 0, a line past the map, a member line and an end
  // before its start make no block.
  EXPECT_EQ(lsprpgle::rpg_blocks(view), (std::vector<Block>{{std::nullopt, 1, 4}}));
  view.calculations.clear();
  EXPECT_EQ(lsprpgle::rpg_blocks(view), (std::vector<Block>{{"P", 1, 4}}));
  EXPECT_TRUE(lsprpgle::rpg_blocks(lsprpgle::RpgView{}).empty());
}

TEST(RpgBlocks, BlockNameAtLine) {
  std::string text = "**FREE\ndcl-s g int(10);\n";
  for (int i = 0; i < 27; ++i) text += "// filler\n";
  text += "dcl-proc Tally;\n"; // line 30
  for (int i = 0; i < 29; ++i) text += "  g += 1;\n";
  text += "end-proc;\n"; // line 60
  lsprpgle::RpgView view = view_of(text);
  EXPECT_EQ(lsprpgle::block_name_at_line(view, 28), std::nullopt);
  EXPECT_EQ(lsprpgle::block_name_at_line(view, 29), "TALLY");
  EXPECT_EQ(lsprpgle::block_name_at_line(view, 59), "TALLY");
  EXPECT_EQ(lsprpgle::block_name_at_line(view, 60), std::nullopt);
  // Adding one to the largest value to get a one-based line would wrap to 0; the answer must still
  // be no name.
  EXPECT_EQ(lsprpgle::block_name_at_line(view, UINT32_MAX), std::nullopt);
}

TEST(RpgBlocks, OpeningAndClosingCodes) {
  for (const char* code : {"IF", "DO", "DOW", "DOU", "FOR", "IFEQ", "IFGT", "DOWLT", "DOUGE", "DOWX", "BEGSR", "SELECT",
                           "MONITOR", "FOR-EACH"})
    EXPECT_TRUE(lsprpgle::opens_block(code)) << code;
  // The codes are compared in upper case, and a known beginning is not enough: IFSX and DOWLTX are
  // refused although DOWX opens a block.
  for (const char* code : {"IFSX", "ELSE", "ELSEIF", "WHEN", "CASEQ", "CAS", "ENDCS", "EVAL", "if", "DOWLTX", ""})
    EXPECT_FALSE(lsprpgle::opens_block(code)) << code;
  for (const char* code : {"END", "ENDIF", "ENDDO", "ENDSL", "ENDSR", "ENDFOR", "ENDMON"})
    EXPECT_TRUE(lsprpgle::closes_block(code)) << code;
  // CASxx opens nothing, so ENDCS must not close anything either; otherwise it would end the IF
  // around it too early.
  for (const char* code : {"ENDCS", "ENDPROC", "END-PROC", "endif"}) EXPECT_FALSE(lsprpgle::closes_block(code)) << code;
}

} // namespace
