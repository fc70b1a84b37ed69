// The source reader over small sources with a fake fetch: line kinds, conditional compilation,
// copies in member and stream-file mode, embedded SQL includes and the bounds on includes.
#include "rpg/reader/reader.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace rpg;

// The switch has no default, so a compiler that checks enumerations can point out a LineKind added
// without a name here.
const char* kind_name(LineKind k) {
  switch (k) {
  case LineKind::Blank: return "Blank";
  case LineKind::Comment: return "Comment";
  case LineKind::Directive: return "Directive";
  case LineKind::Spec: return "Spec";
  case LineKind::Free: return "Free";
  case LineKind::FreeMarker: return "FreeMarker";
  case LineKind::CompileTimeHeader: return "Header";
  case LineKind::CompileTimeData: return "Data";
  case LineKind::EmbeddedSql: return "Sql";
  case LineKind::Excluded: return "Excluded";
  }
  // Reached only when the value matches none of the cases above.
  return "?";
}

// "kind source.depth", with the letter of a specification and a mark for free-form lines.
std::vector<std::string> kinds(const ReaderOutput& out) {
  std::vector<std::string> v;
  for (const LogicalLine& l : out.lines) {
    std::string s = kind_name(l.kind);
    if (l.kind == LineKind::Spec) s += std::string(":") + static_cast<char>(l.letter);
    // A header without a keyword still gets its colon, so "**" alone shows as "Header:" and can be
    // told from one such as "Header:CTDATA MONTHS".
    if (l.kind == LineKind::CompileTimeHeader) s += ":" + l.keyword + (l.name.empty() ? "" : " " + l.name);
    s += " " + std::to_string(l.source) + "." + std::to_string(l.depth);
    if (l.free) s += " free";
    v.push_back(s);
  }
  return v;
}

// "line:column ID severity value".
std::vector<std::string> messages(const ReaderOutput& out) {
  std::vector<std::string> v;
  for (const CompileMessage& m : out.messages) {
    std::string s = std::to_string(m.line) + ":" + std::to_string(m.column) + " " + m.id + " " + std::to_string(m.severity);
    // The substitution values follow the severity, so a row also checks which member or path a
    // message names, as in "8:7 RNF0273 40 *LIBL/QRPGLESRC,MISSING".
    for (const std::string& a : m.args) s += " " + a;
    v.push_back(s);
  }
  return v;
}

// Members by request: "LIB/FILE,MBR" for a member, "dir|path" for a stream file.
struct Members {
  std::map<std::string, std::string> texts;
  std::vector<std::string> asked;
  // The callback holds a pointer to this object, so the Members must outlive the read that uses it
  // and must not be moved in between.
  FetchCallback fetch() {
    return [this](const IncludeRequest& r) -> std::optional<Document> {
      // A request with a path is a stream-file request, and its file part is then the directory of
      // the main source; without a path the library, file and member make the key.
      std::string key = r.path ? r.file + "|" + *r.path : r.library + "/" + r.file + "," + r.member;
      // Recorded before the lookup, so requests that find nothing are listed too and a test can
      // check both their order and their absence.
      asked.push_back(key);
      auto found = texts.find(key);
      if (found == texts.end()) return std::nullopt;
      return Document{found->second, At(), std::nullopt};
    };
  }
};

// Reads text as the main source. Without members the context has no fetch set, which suits sources
// that copy nothing. A main with an empty library stands for the default member
// *LIBL/QRPGLESRC,MAIN; any other main keeps its identity and takes only its content from text.
ReaderOutput read(std::string_view text, Members* members = nullptr, std::uint8_t nest = 32,
                  std::vector<std::string> defines = {}, Source main = {}) {
  IncludeContext context;
  if (members) context.fetch = members->fetch();
  if (main.library.empty()) main = source_from_text("*LIBL", "QRPGLESRC", "MAIN", text);
  else {
    // The blank names do not matter here: this source only splits the text, and its lines and text
    // are then moved together into main so that both describe the same content.
    Source read_in = source_from_text("", "", "", text);
    main.lines = std::move(read_in.lines);
    main.text = std::move(read_in.text);
  }
  return read_source(std::move(main), defines, context, nest);
}

using Lines = std::vector<std::string>;

// Sequence numbers rise by 100 a line, so the fourth line has 000400. Trailing blanks and the
// carriage return are dropped, an empty line in the middle counts, and the final line end does not
// start a fifth line.
TEST(SourceFromText, LinesAndSequenceNumbers) {
  Source s = source_from_text("L", "F", "M", "a  \r\nb\n\nc\r\n");
  ASSERT_EQ(s.lines.size(), 4u);
  EXPECT_EQ(s.lines[0], (SourceLine{"000100", "000000", "a"}));
  EXPECT_EQ(s.lines[3], (SourceLine{"000400", "000000", "c"}));
  EXPECT_TRUE(source_from_text("L", "F", "M", "").lines.empty());
  EXPECT_EQ(source_from_text("L", "F", "M", "x").lines.size(), 1u);
  // A document with a path ignores the member names passed in: the library becomes *STMF, the file
  // is the directory and the member is the whole path. A path without a directory leaves the file
  // empty.
  Source stream = source_from_document(Document{"", At::path("src/prog.rpgle"), {}}, "*LIBL", "QRPGLESRC", "MAIN");
  EXPECT_EQ(std::tie(stream.library, stream.file, stream.member),
            std::make_tuple(std::string("*STMF"), std::string("src"), std::string("src/prog.rpgle")));
  Source flat = source_from_document(Document{"", At::path("prog.rpgle"), {}}, "*LIBL", "QRPGLESRC", "MAIN");
  EXPECT_EQ(flat.file, "");
}

TEST(Reader, FixedFormLineKinds) {
  ReaderOutput out = read("     H dftactgrp(*no)\n"
                          "      * a comment\n"
                          "     D count           S             10I 0\n"
                          "\n"
                          "     C\n"
                          "     c                   eval      x = 1\n"
                          "       dcl-s name char(10);\n"
                          "       // a free comment\n"
                          "     C+  SELECT 1\n"
                          "     C/EXEC SQL\n"
                          "      /free\n"
                          "      x = 2;\n"
                          "      /end-free\n"
                          "      /a.b;\n"
                          "     xsomething\n"
                          // A form type alone is a blank line; another letter alone is not.
                          "     D\n"
                          "     p   \n"
                          "     X\n");
  // The letter is taken in either case, and a C line whose column 7 holds + or / counts as SQL
  // here. A letter that is no form type still makes a specification, so "xsomething" is Spec:X.
  EXPECT_EQ(kinds(out), (Lines{"Spec:H 0.0", "Comment 0.0", "Spec:D 0.0", "Blank 0.0", "Blank 0.0", "Spec:C 0.0",
                               "Free 0.0", "Comment 0.0", "Sql 0.0", "Sql 0.0", "Directive 0.0", "Free 0.0",
                               "Directive 0.0", "Directive 0.0", "Spec:X 0.0", "Blank 0.0", "Blank 0.0", "Spec:X 0.0"}));
  // The line /a.b; is no valid directive, yet a slash in column 7 of fixed form keeps it a
  // Directive line, and the message points at that column.
  EXPECT_EQ(messages(out), (Lines{"14:7 RNF0274 30"}));
}

TEST(Reader, FreeFormMarkers) {
  // A member starting with **free is free-form from line 2; **FREE again counts only after
  // **END-FREE.
  ReaderOutput out = read("**free\n"
                          "dcl-s x int(10);\n"
                          "// comment\n"
                          "/a.b;\n"
                          "**FREE\n"
                          "**end-free\n"
                          "     D y               S             10I 0\n"
                          "**free\n"
                          "x = 1;\n");
  EXPECT_EQ(kinds(out), (Lines{"FreeMarker 0.0 free", "Free 0.0 free", "Comment 0.0 free", "Free 0.0 free",
                               "Free 0.0 free", "FreeMarker 0.0 free", "Spec:D 0.0", "FreeMarker 0.0 free",
                               "Free 0.0 free"}));
  // The same text in a free region raises nothing; in column 7 of fixed form it is RNF0274.
  EXPECT_TRUE(out.messages.empty());
}

// After the first ** header nothing returns to source: the /copy line is data and is not treated
// as a directive. A line starting with ** is a header only when a blank, the end of the line or a
// known keyword follows, so "**notaheader" is data while "** ftrans" is a header without a
// keyword.
TEST(Reader, CompileTimeData) {
  ReaderOutput out = read("     C                   eval      x = 1\n"
                          "**CTDATA months\n"
                          "JAN\n"
                          "      /copy x\n"
                          "**\n"
                          "data\n"
                          "**notaheader\n"
                          "** ftrans\n");
  EXPECT_EQ(kinds(out), (Lines{"Spec:C 0.0", "Header:CTDATA MONTHS 0.0", "Data 0.0", "Data 0.0", "Header: 0.0",
                               "Data 0.0", "Data 0.0", "Header: 0.0"}));
}

// Each row reads one source under its own defines. The directives that steer a group keep the kind
// Directive even inside a skipped branch, while other lines there, /DEFINE and unknown directives
// included, become Excluded.
TEST(Reader, ConditionalCompilation) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> defines;
    Lines kinds, messages;
    std::vector<std::uint32_t> inactive_starts;
  };
  for (const Case& c : std::vector<Case>{
           {"the first branch is not taken",
            "      /IF DEFINED(X)\n     D a               S              1\n      /ELSE\n"
            "     D b               S              1\n      /ENDIF\n",
            {},
            {"Directive 0.0", "Excluded 0.0", "Directive 0.0", "Spec:D 0.0", "Directive 0.0"},
            {},
            {1}},
           {"the first branch is taken",
            "      /IF DEFINED(X)\n     D a               S              1\n      /ELSE\n"
            "     D b               S              1\n      /ENDIF\n",
            {"x"},
            {"Directive 0.0", "Spec:D 0.0", "Directive 0.0", "Excluded 0.0", "Directive 0.0"},
            {},
            {3}},
           {"a condition that is not valid counts as false",
            "      /IF X\n     D a               S              1\n      /ELSE\n     D b               S              1\n"
            "      /ENDIF\n",
            {},
            {"Directive 0.0", "Excluded 0.0", "Directive 0.0", "Spec:D 0.0", "Directive 0.0"},
            {"1:7 RNF0701 30"},
            {1}},
           {"elseif picks the first true branch",
            "      /IF DEFINED(A)\n       x;\n      /ELSEIF DEFINED(B)\n       y;\n      /ELSEIF DEFINED(C)\n       z;\n      /ELSE\n       w;\n      /ENDIF\n",
            {"B", "C"},
            {"Directive 0.0", "Excluded 0.0", "Directive 0.0", "Free 0.0", "Directive 0.0", "Excluded 0.0",
             "Directive 0.0", "Excluded 0.0", "Directive 0.0"},
            {},
            {1, 5, 7}},
           {"defines and undefines as read",
            "      /DEFINE A\n      /IF DEFINED(A)\n      /UNDEFINE A\n      /ENDIF\n      /IF DEFINED(A)\n       x;\n      /ENDIF\n"
            "      /DEFINE\n",
            {},
            {"Directive 0.0", "Directive 0.0", "Directive 0.0", "Directive 0.0", "Directive 0.0", "Excluded 0.0",
             "Directive 0.0", "Directive 0.0"},
            {"8:7 RNF0702 30"},
            {5}},
           {"directives without their /IF",
            "      /ELSE\n      /ELSEIF X\n      /ENDIF\n",
            {},
            {"Directive 0.0", "Directive 0.0", "Directive 0.0"},
            {"1:7 RNF0706 30", "2:7 RNF0706 30", "3:7 RNF0706 30"},
            {}},
           {"an open group at the end",
            "      /IF DEFINED(X)\n       x;\n",
            {},
            {"Directive 0.0", "Excluded 0.0"},
            {"1:0 RNF0705 30"},
            {1}},
           {"messages of excluded directives are still raised; others are not",
            "      /IF DEFINED(X)\n      /IF BAD\n      /ENDIF\n      /DEFINE\n      /nonsense\n      /ENDIF\n",
            {},
            {"Directive 0.0", "Directive 0.0", "Directive 0.0", "Excluded 0.0", "Excluded 0.0", "Directive 0.0"},
            {"2:7 RNF0701 30"},
            {1}},
           {"/EOF ends the source and drops its groups silently",
            "      /IF DEFINED(X)\n      /ELSE\n      /EOF\n       x;\n",
            {},
            {"Directive 0.0", "Directive 0.0", "Directive 0.0"},
            {},
            {1}},
       }) {
    // The defines are matched without regard to case: the row that passes "x" makes DEFINED(X)
    // true.
    ReaderOutput out = read(c.text, nullptr, 32, c.defines);
    EXPECT_EQ(kinds(out), c.kinds) << c.what;
    EXPECT_EQ(messages(out), c.messages) << c.what;
    EXPECT_EQ(out.inactive_starts, c.inactive_starts) << c.what;
  }
}

TEST(Reader, CopiesMembersInPlace) {
  Members m;
  m.texts["*LIBL/QCPYSRC,DEFS"] = "     D a               S              1\n     D b               S              1\n";
  m.texts["*LIBL/QRPGLESRC,FREEMBR"] = "**free\ndcl-s c int(10);\n";
  ReaderOutput out = read("      /COPY QCPYSRC,DEFS\n"
                          "      /INCLUDE FREEMBR\n"
                          "     C                   eval      x = 1\n"
                          "      /COPY MISSING\n"
                          "      /COPY\n",
                          &m);
  // The **free in FREEMBR holds only for that member: the C line after it is read in fixed form
  // again.
  EXPECT_EQ(kinds(out), (Lines{"Directive 0.0", "Spec:D 1.1", "Spec:D 1.1", "Directive 0.0", "FreeMarker 2.1 free",
                               "Free 2.1 free", "Spec:C 0.0", "Directive 0.0", "Directive 0.0"}));
  EXPECT_EQ(messages(out), (Lines{"8:7 RNF0273 40 *LIBL/QRPGLESRC,MISSING", "9:7 RNF0272 30"}));
  // The main source is index 0 and each member that was found gets the next index; the missing one
  // adds no source.
  ASSERT_EQ(out.sources.size(), 3u);
  EXPECT_EQ(out.sources[1].member, "DEFS");
  EXPECT_EQ(out.lines[0].included, 1u);
  EXPECT_EQ(out.lines[3].included, 2u);
  EXPECT_EQ(out.lines[7].included, std::nullopt);
}

// A member with no text differs from a missing one: it gets a source index and raises no message,
// though no line carries that index.
TEST(Reader, AnEmptyMemberIsIncludedWithoutLines) {
  Members m;
  m.texts["*LIBL/QRPGLESRC,EMPTY"] = "";
  ReaderOutput out = read("      /COPY EMPTY\n       x;\n", &m);
  EXPECT_EQ(kinds(out), (Lines{"Directive 0.0", "Free 0.0"}));
  EXPECT_EQ(out.lines[0].included, 1u);
  EXPECT_TRUE(out.messages.empty());
}

// Both a member that copies itself and a copy beyond the nesting limit are refused with RNF0024,
// and reading goes on after the refused directive.
TEST(Reader, RecursionAndNestingLimit) {
  Members m;
  m.texts["*LIBL/QRPGLESRC,SELF"] = "      /COPY SELF\n       x;\n";
  m.texts["*LIBL/QRPGLESRC,A"] = "      /COPY B\n";
  m.texts["*LIBL/QRPGLESRC,B"] = "       y;\n";
  ReaderOutput self = read("      /COPY SELF\n", &m);
  EXPECT_EQ(kinds(self), (Lines{"Directive 0.0", "Directive 1.1", "Free 1.1"}));
  EXPECT_EQ(messages(self), (Lines{"2:7 RNF0024 40 QRPGLESRC,SELF"}));

  // With a limit of 1 the main source may copy; the copied member may not.
  ReaderOutput one = read("      /COPY A\n", &m, 1);
  EXPECT_EQ(kinds(one), (Lines{"Directive 0.0", "Directive 1.1"}));
  EXPECT_EQ(messages(one), (Lines{"2:7 RNF0024 40 QRPGLESRC,B"}));
  EXPECT_EQ(read("      /COPY A\n", &m, 2).messages.size(), 0u);
}

TEST(Reader, GroupsCannotSpanMembers) {
  Members m;
  m.texts["*LIBL/QRPGLESRC,CLOSER"] = "      /ENDIF\n";
  m.texts["*LIBL/QRPGLESRC,OPENER"] = "      /IF DEFINED(X)\n";
  ReaderOutput out = read("      /IF NOT DEFINED(X)\n      /COPY CLOSER\n      /COPY OPENER\n", &m);
  EXPECT_EQ(kinds(out), (Lines{"Directive 0.0", "Directive 0.0", "Directive 1.1", "Directive 0.0", "Directive 2.1"}));
  EXPECT_EQ(messages(out), (Lines{"3:7 RNF0706 30", "5:0 RNF0705 30", "1:0 RNF0705 30"}));
}

// Members is empty, so a fetch would have left an entry in asked and a message for the missing
// member; neither may appear.
TEST(Reader, NotTakenBranchesAreNeverFetched) {
  Members m;
  ReaderOutput out = read("      /IF DEFINED(X)\n      /COPY NEVER\n      /ENDIF\n", &m);
  EXPECT_TRUE(m.asked.empty());
  EXPECT_TRUE(out.messages.empty());
}

TEST(Reader, StreamFileCopies) {
  Members m;
  m.texts["src|inc/defs.rpgle"] = "       a;\n";
    m.texts["src|/abs/x.rpgle"] = "      /COPY '/abs/x.rpgle'\n";
  // With *STMF as the library, a copy argument is taken as a path in its typed case, and each
  // request carries the directory src. An argument in the form lib/f,m still asks for a member.
  Source main{"*STMF", "src", "src/prog.rpgle", {}};
  ReaderOutput out = read("      /COPY inc/defs.rpgle\n      /COPY '/abs/x.rpgle'\n      /COPY lib/f,m\n", &m, 32, {}, main);
  // The path /abs/x.rpgle is asked for twice: its copy of itself is fetched first and only then
  // refused.
  EXPECT_EQ(m.asked, (Lines{"src|inc/defs.rpgle", "src|/abs/x.rpgle", "src|/abs/x.rpgle", "LIB/F,M"}));
  EXPECT_EQ(kinds(out), (Lines{"Directive 0.0", "Free 1.1", "Directive 0.0", "Directive 2.1", "Directive 0.0"}));
  EXPECT_EQ(messages(out), (Lines{"4:7 RNF0024 40 /abs/x.rpgle", "5:7 RNF0273 40 LIB/F,M"}));
  EXPECT_EQ(out.sources[1].library, "*STMF");
  EXPECT_EQ(out.sources[1].member, "inc/defs.rpgle");
}

TEST(Reader, EmbeddedSqlIncludes) {
  Members m;
  m.texts["*LIBL/QRPGLESRC,SQLMBR"] = "       x;\n";
  m.texts["*LIBL/QRPGLESRC,SELFSQL"] = "       exec sql include selfsql;\n";
  ReaderOutput out = read("     C/EXEC SQL INCLUDE SQLMBR\n"
                          "     C/END-EXEC\n"
                          "       exec sql include sqlca;\n"
                          "       exec sql include sqlda;\n"
                          "       exec sql include nothere;\n"
                          "       exec sql include selfsql;\n",
                          &m);
  // An include that is resolved turns its statement into comments, both lines of it in the C/EXEC
  // SQL form, and the member's lines follow. SQLCA and SQLDA become comments as well, though
  // Members holds neither, while the NOTHERE statement stays Free and raises no message.
  EXPECT_EQ(kinds(out), (Lines{"Comment 0.0", "Comment 0.0", "Free 1.1", "Comment 0.0", "Comment 0.0", "Free 0.0",
                               "Comment 0.0", "Free 2.1"}));
  // The member that includes itself is refused at its statement, which stays as it is.
  EXPECT_EQ(messages(out), (Lines{"8:7 RNF0024 40 QRPGLESRC,SELFSQL"}));
  ASSERT_EQ(out.sql_includes.size(), 4u);
  EXPECT_EQ(out.sql_includes[0].line, 1u); // the line that holds INCLUDE
  EXPECT_TRUE(out.sql_includes[0].found);
  EXPECT_EQ(out.sql_includes[0].source, 1u);
  EXPECT_FALSE(out.sql_includes[1].found);
  // Including SQLDA leaves a flag on the result rather than lines in it.
  EXPECT_TRUE(out.sqlda);
  EXPECT_EQ(out.sql_includes[3].source, 2u);
}

// Members that copy the next one many times: without a bound the lines read would multiply.
TEST(Reader, ACopyTreeStopsAtTheLineBound) {
  Members m;
  // M0 copies M1 1,100 times, and M1 has 1,100 lines: 1,210,000 lines in all.
  std::string copies, lines;
  for (int i = 0; i < 1100; ++i) copies += "      /COPY M1\n";
  for (int i = 0; i < 1100; ++i) lines += "       x;\n";
  m.texts["*LIBL/QRPGLESRC,M0"] = copies;
  m.texts["*LIBL/QRPGLESRC,M1"] = lines;
  ReaderOutput out = read("      /COPY M0\n       x;\n", &m);
  // The bound is checked when an include starts, so the last one may begin just below it and still
  // add its 1,100 lines. The rest of the slack covers the up to 1,100 directive lines of M0 and
  // the two lines of the main source.
  EXPECT_LE(out.lines.size(), kIncludeLineBound + 2 * 1100 + 2);
  // Fewer messages than M0 has directives shows that some copies were read before the bound
  // stopped the others.
  EXPECT_LT(out.messages.size(), 1100u);
  EXPECT_GE(out.lines.size(), kIncludeLineBound);
  ASSERT_FALSE(out.messages.empty());
  // ASSERT rather than EXPECT stops at the first mismatch, so a failure does not print one report
  // for each of many messages or lines.
  for (const CompileMessage& message : out.messages) ASSERT_EQ(message.id, "RNF0024");
  // No include starts after the bound; the main document's own last line is still read.
  for (const LogicalLine& line : out.lines) {
    if (line.included) {
      ASSERT_LT(line.number, kIncludeLineBound);
    }
  }
  // Refusing further includes must not cut off the sources already open, so the last line read is
  // the main source's own.
  EXPECT_EQ(out.lines.back().source, 0u);
  EXPECT_EQ(out.lines.back().text, "       x;");
}

TEST(FreeSegment, ColumnsOrWholeLine) {
  // A logical line views its text, which the test keeps.
  const std::string fixed_text = "     C     x = 1;   " + std::string(60, ' ') + "comment";
  LogicalLine fixed;
  fixed.text = fixed_text;
  fixed.number = 4;
  // The segment starts in column 8, so four of the five blanks after the C remain before x. The
  // text is 20 characters plus 60 blanks, which puts "comment" in column 81, outside the segment,
  // and the trailing blanks are dropped.
  EXPECT_EQ(free_segment(fixed), (SourceSegment{"    x = 1;", 4, 8}));
  LogicalLine shorter;
  // The a stands in column 7, which is not part of the segment, and b in column 8 is its first
  // character.
  shorter.text = "      ab";
  EXPECT_EQ(free_segment(shorter).text, "b");
  // A line that ends before column 8 gives an empty segment instead of reading past its end.
  shorter.text = "  ";
  EXPECT_EQ(free_segment(shorter).text, "");
  LogicalLine free_line;
  free_line.text = "  dcl-s x;  ";
  free_line.free = true;
  // A line in a free region is taken whole from column 1, with its leading and trailing blanks;
  // the 0 is the number this line was never given.
  EXPECT_EQ(free_segment(free_line), (SourceSegment{"  dcl-s x;  ", 0, 1}));

  // A // comment that begins in column 80 is left out with its first slash; a lone / there is
  // statement text, and a **FREE line has no column 80 of its own.
  const std::string to_79 = "       x = 1;" + std::string(66, ' '); // x in column 8, blanks to column 79
  // Column 81 decides whether the slash in column 80 starts a comment, although that column is
  // never part of a fixed-form segment. The third row ends at column 80, so there is no second
  // character to look at and the slash stays.
  struct Case {
    std::string text;
    bool free;
    std::string segment;
    bool comment_at_80;
  } cases[] = {
      {to_79 + "//IFS File Name", false, "x = 1;", true},
      {to_79 + "/ IFS File Name", false, to_79.substr(7) + "/", false},
      {to_79 + "/", false, to_79.substr(7) + "/", false},
      {to_79 + "//IFS File Name", true, to_79 + "//IFS File Name", false},
  };
  for (const Case& c : cases) {
    LogicalLine line;
    // The view refers to the string in cases, which outlives the loop body.
    line.text = c.text;
    line.free = c.free;
    EXPECT_EQ(free_segment(line).text, c.segment) << c.text;
    EXPECT_EQ(comment_at_column_80(line), c.comment_at_80) << c.text;
  }
}

} // namespace
