// The names of a program: every definition and use as "NAME@line:column kind detail [in SCOPE]"
// and "NAME@line:column role -> target", positions in the document's own lines and columns.
#include "rpg/analysis/symbols.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rpg/analysis/analysis_harness.hpp"
#include "rpg/parse/parse_fixture.hpp"

namespace {

std::string at(const msgcat::Span& s) { return std::to_string(s.line) + ":" + std::to_string(s.column); }

std::vector<std::string> symbols(const rpg::AnalyzedProgram& p) {
  std::vector<std::string> out;
  for (const rpg::Symbol& s : p.symbols)
    out.push_back(s.name + "@" + at(s.span) + " " + std::to_string(int(s.kind)) + " " + s.detail +
                  (s.scope ? " in " + *s.scope : ""));
  return out;
}

std::vector<std::string> refs(const rpg::AnalyzedProgram& p) {
  std::vector<std::string> out;
  for (const rpg::SymbolRef& r : p.refs) {
    std::string target = "none";
    if (r.target) target = p.symbols[*r.target].name + "@" + at(p.symbols[*r.target].span);
    out.push_back(r.name + "@" + at(r.span) + " " + std::to_string(int(r.role)) + " -> " + target);
  }
  return out;
}

struct Case {
  std::string source; // after a **FREE line, so the first line is line 2
  std::vector<std::string> symbols;
  std::vector<std::string> refs;
};

void run(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    rpg::AnalyzedProgram p = rpgtest::analyze("**FREE\n" + c.source + "\n");
    EXPECT_EQ(symbols(p), c.symbols) << c.source;
    EXPECT_EQ(refs(p), c.refs) << c.source;
  }
}

TEST(Symbols, Declarations) {
  run({
      {"dcl-s name char(10);\nname = 'x';", {"NAME@2:7 3 S CHAR"}, {"NAME@3:1 3 -> NAME@2:7"}},
      // The name of a declaration is found where it is written, not inside the statement word.
      {"dcl-s s char(1);\ndcl-s\n  dcl int(10);", {"S@2:7 3 S CHAR", "DCL@4:3 3 S INT"}, {}},
      {"dcl-ds cust qualified;\n  name char(10);\nend-ds;\ncust.name = 'x';",
       {"CUST@2:8 5 DS QUALIFIED", "NAME@3:3 6 subfield CHAR of CUST"},
       {"CUST@5:1 3 -> CUST@2:8", "NAME@5:6 6 -> NAME@3:3"}},
      {"dcl-c max 10;\ndcl-c alias max;", {"MAX@2:7 4 C", "ALIAS@3:7 4 C"}, {"MAX@3:13 4 -> MAX@2:7"}},
      {"dcl-enum color;\n  red 1;\n  green 2;\nend-enum;",
       {"COLOR@2:10 4 ENUM", "RED@3:3 4 C of COLOR", "GREEN@4:3 4 C of COLOR"},
       {}},
      {"dcl-f custfile keyed;", {"CUSTFILE@2:7 0 file"}, {}},
      {"dcl-pr getname char(10) extproc(target);\n  id int(10);\nend-pr;",
       {"GETNAME@2:8 8 PR CHAR", "ID@3:3 9 parameter INT of GETNAME"},
       {"TARGET@2:33 3 -> none"}},
      // The template of a nested structure is written nowhere: neither it nor the use of it by
      // LIKEDS is recorded; its members are.
      {"dcl-ds outer;\n  dcl-ds inner;\n    c ind;\n  end-ds;\nend-ds;",
       {"OUTER@2:8 5 DS", "INNER@3:10 6 subfield LIKEDS of OUTER", "C@4:5 6 subfield IND of _NEST_OUTER_INNER"},
       {}},
      {"ctl-opt main(entry);", {}, {"ENTRY@2:14 3 -> none"}},
      // Special words and built-ins are never names.
      {"dcl-s x like(y) inz(*blanks);\nx = %trim(y);",
       {"X@2:7 3 S LIKE"},
       {"Y@2:14 3 -> none", "X@3:1 3 -> X@2:7", "Y@3:11 3 -> none"}},
  });
}

TEST(Symbols, Procedures) {
  run({
      // A local name is found in its procedure first; outside it, the global one.
      {"dcl-s n int(10);\nn = 1;\ndcl-proc p;\n  dcl-pi *n;\n    parm int(10);\n  end-pi;\n  dcl-s n int(10);\n"
       "  n = parm;\nend-proc;",
       {"N@2:7 3 S INT", "P@4:10 7 procedure", "PARM@6:5 9 parameter INT of *N in P", "N@8:9 3 S INT in P"},
       {"N@3:1 3 -> N@2:7", "N@9:3 3 -> N@8:9", "PARM@9:7 3 -> PARM@6:5"}},
      // A name defined only in Q resolves from P to that first definition; a call of a procedure
      // resolves to the procedure.
      {"dcl-proc q;\n  dcl-s only int(10);\nend-proc;\ndcl-proc p;\n  only = 1;\n  q();\nend-proc;",
       {"Q@2:10 7 procedure", "ONLY@3:9 3 S INT in Q", "P@5:10 7 procedure"},
       {"ONLY@6:3 3 -> ONLY@3:9", "Q@7:3 3 -> Q@2:10"}},
      // A procedure without an end has no extent: its uses resolve as outside every procedure.
      {"dcl-s v int(10);\ndcl-proc a;\n  dcl-s v int(10);\n  v = 1;\ndcl-proc b;\nend-proc;",
       {"V@2:7 3 S INT", "A@3:10 7 procedure", "V@4:9 3 S INT in A", "B@6:10 7 procedure"},
       {"V@5:3 3 -> V@2:7"}},
  });
}

TEST(Symbols, Calculations) {
  run({
      {"begsr *inzsr;\nendsr;\nexsr *inzsr;", {}, {}},
      {"begsr calc;\nendsr;\nexsr calc;", {"CALC@2:7 10 subroutine"}, {"CALC@4:6 10 -> CALC@2:7"}},
      {"arr(i) = total + x.y;", {},
       {"ARR@2:1 3 -> none", "I@2:5 3 -> none", "TOTAL@2:10 3 -> none", "X@2:18 3 -> none", "Y@2:20 6 -> none"}},
      {"for i = 1 to limit;\nendfor;", {}, {"I@2:5 3 -> none", "LIMIT@2:14 3 -> none"}},
      // The names %FIELDS lists are the subfields of the sorted array's structure.
      {"dcl-ds films qualified dim(9);\n  annee int(5);\n  duree int(5);\nend-ds;\nsorta(a) films %fields(annee : duree);",
       {"FILMS@2:8 5 DS QUALIFIED", "ANNEE@3:3 6 subfield INT of FILMS", "DUREE@4:3 6 subfield INT of FILMS"},
       {"FILMS@6:10 3 -> FILMS@2:8", "ANNEE@6:24 3 -> ANNEE@3:3", "DUREE@6:32 3 -> DUREE@4:3"}},
  });
}

// Fixed-form records are walked as well: result lengths define fields, output fields PAGE1 and
// UDATE are no uses, records and external fields are.
TEST(Symbols, FixedFormRecords) {
  rpg::Program program;
  rpg::Statement mult;
  mult.opcode = "MULT";
  mult.result.push_back(rpg::Expr(rpg::ExprKind::Name, 1, 50));
  mult.result.back().text = "TOTAL";
  mult.len = "5";
  mult.decimals = "2";
  mult.line = 1;
  program.statements.push_back(std::move(mult));
  rpg::InputRecord record;
  record.name = "REC";
  record.external = true;
  record.line = 2;
  record.column = 7;
  record.fields.push_back(rpg::InputField{.name = "FLD", .line = 3, .column = 49});
  program.inputs.push_back(record);
  rpg::OutputRecord out;
  out.name = "PRT";
  out.except = "HDR";
  out.line = 4;
  out.column = 7;
  for (const char* f : {"PAGE1", "UDATE", "TOTAL", ""}) out.fields.push_back(rpg::OutputField{.field = f, .line = 5, .column = 30});
  program.outputs.push_back(out);
  rpg::FileSpec file;
  file.name = "PRINTF";
  file.columns = rpg::FileColumns{};
  file.line = 6;
  file.column = 7;
  program.files.push_back(file);

  std::vector<std::string> lines = {
      rpgtest::fixed('C', {{50, "TOTAL"}}), rpgtest::fixed('I', {{7, "REC"}}), rpgtest::fixed('I', {{49, "FLD"}}),
      rpgtest::fixed('O', {{7, "PRT"}, {30, "HDR"}}), rpgtest::fixed('O', {{30, "TOTAL"}}),
      rpgtest::fixed('F', {{7, "PRINTF"}})};
  const std::string text = rpgtest::join(lines);
  std::vector<std::vector<msgcat::TextLine>> source_lines{msgcat::split_lines(text)};
  std::vector<rpg::LinePlace> map;
  for (std::uint32_t n = 1; n <= lines.size(); ++n) map.push_back({0, n});
  rpg::CollectedSymbols c = rpg::collect_symbols(program, rpg::SymbolPlaces{map, source_lines});
  ASSERT_EQ(c.symbols.size(), 2u);
  EXPECT_EQ(c.symbols[0].name, "TOTAL");
  EXPECT_EQ(c.symbols[0].detail, "52");
  EXPECT_EQ(c.symbols[1].detail, "file ");
  std::vector<std::string> uses;
  for (const rpg::SymbolRef& r : c.refs) uses.push_back(r.name + "@" + at(r.span) + " " + std::to_string(int(r.role)));
  EXPECT_EQ(uses, (std::vector<std::string>{"REC@2:7 1", "FLD@3:49 2", "PRT@4:7 1", "HDR@4:30 11", "TOTAL@5:30 2"}));
  EXPECT_EQ(c.refs.back().target, 0u);
}

} // namespace
