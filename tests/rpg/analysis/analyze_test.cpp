// The analysis entry: sources, diagnostics with catalogue texts placed in their own source, the
// map from logical lines back to source lines, and the include links.
#include "rpg/analysis/analyze.hpp"

#include <gtest/gtest.h>

#include "rpg/analysis/analysis_harness.hpp"

namespace {

using rpg::At;
using rpg::IncludeLink;
using rpg::IncludeRequest;
using rpg::LinePlace;
using rpgtest::diagnostics;
using rpgtest::Members;
using Lines = std::vector<std::string>;

// Each test analyses a few lines of source through the harness and checks the returned program:
// its sources, its line map, its diagnostics and its include links. Text to be copied comes from a
// Members table, whose keys must equal the request the analysis makes, and `asked` records those
// requests in order. Source 0 is the document, and fetched text is appended after it; both the
// first number of a LinePlace and the `included` of a link are indexes into that list. kDoc is the
// document's place where a test gives it a member.
const At kDoc = At::member("APPLIB", "QRPGLESRC", "ORDERS");

TEST(Analyze, DocumentAloneWithoutIncludes) {
  rpg::AnalyzedProgram p = rpgtest::analyze("**free\ndcl-s x int(10);\n", kDoc);
  ASSERT_EQ(p.sources.size(), 1u);
  EXPECT_EQ(p.sources[0], (rpg::Document{"**free\ndcl-s x int(10);\n", kDoc, std::nullopt}));
  EXPECT_TRUE(p.includes.empty());
  EXPECT_TRUE(p.diagnostics.empty());
  // Each entry is {source index, line counted from 1}. The **free line keeps its entry, and the
  // newline at the end of the text opens no third line.
  EXPECT_EQ(p.line_map, (std::vector<LinePlace>{{0, 1}, {0, 2}}));
}

TEST(Analyze, DirectiveMessagesWithTheirTextsInOrder) {
  rpg::AnalyzedProgram p = rpgtest::analyze("      /IF DEFINED(X)\n"
                                            "      /ELSEIF BAD\n"
                                            "      /ELSE\n"
                                            "      /DEFINE\n"
                                            "      /BOGUS\n"
                                            "      /COPY\n"
                                            "      /COPY QCPYSRC,NOPE\n",
                                            kDoc);
  EXPECT_EQ(diagnostics(p), (Lines{
                                "1:0 RNF0705 30 A conditional group has no /ENDIF.",
                                "2:7 RNF0701 30 The condition of the directive is not valid.",
                                "4:7 RNF0702 30 /DEFINE and /UNDEFINE need a condition name.",
                                "5:7 RNF0274 30 The directive is not recognized; it is ignored.",
                                "6:7 RNF0272 30 The /COPY or /INCLUDE directive names no member; it is ignored.",
                                "7:7 RNF0273 40 Copy member *LIBL/QCPYSRC,NOPE cannot be opened; the directive is ignored.",
                            }));
  // A diagnostic of the document carries the document's own place, and the help is filled in.
  for (const auto& d : p.diagnostics) EXPECT_EQ(d.at, kDoc) << d.id;
  // The help text of RNF0273 must have the member's name filled in just as the message text has,
  // hence the search for the name and not only for some text.
  EXPECT_NE(p.diagnostics.back().help.find("*LIBL/QCPYSRC,NOPE"), std::string::npos) << p.diagnostics.back().help;
  EXPECT_FALSE(p.diagnostics.front().help.empty());
}

TEST(Analyze, MessagesOfACopiedMemberLieInTheMember) {
  Members m;
  // The table answers a *LIBL request with a place in DEVLIB, so the test can tell the place that
  // was asked for from the one that was found.
  m.add("*LIBL/QCPYSRC,DEFS", "      /ENDIF\n       x;\n", At::member("DEVLIB", "QCPYSRC", "DEFS"), "orvexmbr://dev/DEVLIB/QCPYSRC/DEFS.rpgle");
  rpg::AnalyzedProgram p = rpgtest::analyze("       a;\n      /COPY QCPYSRC,DEFS\n      /ENDIF\n", kDoc, &m);
  ASSERT_EQ(p.sources.size(), 2u);
  EXPECT_EQ(p.sources[1].at, At::member("DEVLIB", "QCPYSRC", "DEFS"));
  EXPECT_EQ(p.sources[1].uri, "orvexmbr://dev/DEVLIB/QCPYSRC/DEFS.rpgle");
  EXPECT_EQ(p.line_map, (std::vector<LinePlace>{{0, 1}, {0, 2}, {1, 1}, {1, 2}, {0, 3}}));
  ASSERT_EQ(p.diagnostics.size(), 2u);
  EXPECT_EQ(std::tie(p.diagnostics[0].id, p.diagnostics[0].at, p.diagnostics[0].line),
            std::make_tuple(std::string("RNF0706"), At::member("DEVLIB", "QCPYSRC", "DEFS"), 1u));
  // Back in the document, lines go on after the directive.
  EXPECT_EQ(std::tie(p.diagnostics[1].at, p.diagnostics[1].line), std::make_tuple(kDoc, 3u));
  ASSERT_EQ(p.includes.size(), 1u);
  EXPECT_EQ(p.includes[0].included, 1u);
  EXPECT_EQ(p.includes[0].directive, "/COPY");
  // The link keeps the library as requested, *LIBL, while the source above carries DEVLIB, where
  // the member was found.
  EXPECT_EQ(p.includes[0].target, (IncludeRequest{"*LIBL", "QCPYSRC", "DEFS", std::nullopt}));
  EXPECT_EQ(p.includes[0].source, 0u);
  EXPECT_EQ(p.includes[0].span.line, 2u);
  EXPECT_EQ(p.includes[0].span.start, 10u);
}

TEST(Analyze, DocumentWithoutAPlaceIsMainOfQrpglesrc) {
  Members m;
  rpg::AnalyzedProgram p = rpgtest::analyze("       exec sql include sqlmbr;\n", At(), &m);
  // The missing library and file are filled in as *LIBL and QRPGLESRC, and the member name is
  // upper-cased before the fetch.
  EXPECT_EQ(m.asked, (Lines{"*LIBL/QRPGLESRC,SQLMBR"}));
  ASSERT_EQ(p.includes.size(), 0u); // nothing was found: the statement stays as it is
}

TEST(Analyze, AStreamFileDocumentAndItsCopyTargets) {
  Members m;
  m.add("src|inc/defs.rpgle", "       x;\n", At(), "orvexifs://dev/home/me/src/inc/defs.rpgle");
  rpg::AnalyzedProgram p =
      rpgtest::analyze("      /COPY qcpysrc,mbr\n      /COPY inc/defs.rpgle\n      /INCLUDE 'Q/x.rpgle'\n",
                       At::path("src/prog.rpgle"), &m);
  // A quoted name, or here one with a slash, is asked for as a path in its own case, relative to
  // the document's directory src. The name with a comma stays a member request in upper case.
  EXPECT_EQ(m.asked, (Lines{"*LIBL/QCPYSRC,MBR", "src|inc/defs.rpgle", "src|Q/x.rpgle"}));
  ASSERT_EQ(p.includes.size(), 3u);
  EXPECT_EQ(p.includes[0].target, (IncludeRequest{"*LIBL", "QCPYSRC", "MBR", std::nullopt}));
  // The link records both readings of the unquoted name, the member and the path. The request that
  // was fetched differs from it: its file held the directory, which gives the key
  // "src|inc/defs.rpgle".
  EXPECT_EQ(p.includes[1].target, (IncludeRequest{"*LIBL", "QRPGLESRC", "INC/DEFS.RPGLE", "inc/defs.rpgle"}));
  // Quotes rule out the member reading, so library, file and member stay empty.
  EXPECT_EQ(p.includes[2].target, (IncludeRequest{"", "", "", "Q/x.rpgle"}));
  EXPECT_EQ(p.includes[2].directive, "/INCLUDE");
  // The stream file answered without a place is placed at its path; its URI comes with it.
  ASSERT_EQ(p.sources.size(), 2u);
  EXPECT_EQ(p.sources[1].at, At::path("inc/defs.rpgle"));
  EXPECT_EQ(p.sources[1].uri, "orvexifs://dev/home/me/src/inc/defs.rpgle");
  EXPECT_EQ(p.includes[1].included, 1u);
}

TEST(Analyze, AMemberReadTwiceIsTwoSources) {
  Members m;
  m.add("*LIBL/QRPGLESRC,TWICE", "       x;\n", At::member("L", "QRPGLESRC", "TWICE"));
  rpg::AnalyzedProgram p = rpgtest::analyze("      /COPY TWICE\n      /COPY TWICE\n", kDoc, &m);
  ASSERT_EQ(p.sources.size(), 3u);
  // The two sources are equal in content and place, so only their indexes tell the copies apart.
  EXPECT_EQ(p.sources[1], p.sources[2]);
  EXPECT_EQ(p.includes[0].included, 1u);
  EXPECT_EQ(p.includes[1].included, 2u);
  EXPECT_EQ(p.line_map, (std::vector<LinePlace>{{0, 1}, {1, 1}, {0, 2}, {2, 1}}));
}

TEST(Analyze, AnEmptyMemberIsStillTheLinkTarget) {
  Members m;
  m.add("*LIBL/QRPGLESRC,EMPTY", "", At::member("L", "QRPGLESRC", "EMPTY"));
  rpg::AnalyzedProgram p = rpgtest::analyze("      /COPY EMPTY\n       x;\n", kDoc, &m);
  ASSERT_EQ(p.includes.size(), 1u);
  // An empty member adds no logical line, so the line map cannot show it; it must still be in the
  // sources for the index 1 to hold.
  EXPECT_EQ(p.includes[0].included, 1u);
}

// A member answered without a place keeps its messages off the document's own lines.
TEST(Analyze, AMemberAnsweredWithoutAPlaceTakesItsRequestedPlace) {
  Members m;
  m.add("*LIBL/QRPGLESRC,NOPLACE", "      /ENDIF\n");
  rpg::AnalyzedProgram p = rpgtest::analyze("      /COPY NOPLACE\n", kDoc, &m);
  ASSERT_EQ(p.diagnostics.size(), 1u);
  EXPECT_EQ(p.diagnostics[0].at, At::member("*LIBL", "QRPGLESRC", "NOPLACE"));
  // Source and diagnostic get the same place, so a message can be matched to its source.
  EXPECT_EQ(p.sources[1].at, At::member("*LIBL", "QRPGLESRC", "NOPLACE"));
}

TEST(Analyze, EmbeddedSqlIncludeLinks) {
  Members m;
  m.add("*LIBL/QRPGLESRC,MYMBR", "       x;\n", At::member("L", "QRPGLESRC", "MYMBR"));
  m.add("*LIBL/QRPGLESRC,FIXED", "       y;\n", At::member("L", "QRPGLESRC", "FIXED"));
  rpg::AnalyzedProgram p = rpgtest::analyze("       exec sql include mymbr;\n"
                                            "     C/EXEC SQL INCLUDE FIXED\n"
                                            "     C/END-EXEC\n"
                                            "       exec sql include sqlca;\n",
                                            At(), &m);
  // The fixed form takes two lines, up to END-EXEC, but gives one link.
  ASSERT_EQ(p.includes.size(), 3u);
  EXPECT_EQ(p.includes[0].directive, "EXEC SQL INCLUDE");
  EXPECT_EQ(p.includes[0].target, (IncludeRequest{"*LIBL", "QRPGLESRC", "MYMBR", std::nullopt}));
  EXPECT_EQ(p.includes[0].included, 1u);
  // The fixed form's link sits on the line that holds INCLUDE and names the member.
  EXPECT_EQ(p.includes[1].span.line, 2u);
  EXPECT_EQ(p.includes[1].target.member, "FIXED");
  EXPECT_EQ(p.includes[1].included, 2u);
  EXPECT_EQ(p.includes[2].target.member, "SQLCA");
  // SQLCA has no entry in the table and still gets a link, one without a source, unlike the member
  // name that was not found in the test above.
  EXPECT_EQ(p.includes[2].included, std::nullopt);
}

TEST(Analyze, ASelfIncludingSqlMemberEnds) {
  Members m;
  m.add("*LIBL/QRPGLESRC,LOOP", "       exec sql include loop;\n", At::member("*LIBL", "QRPGLESRC", "LOOP"));
  rpg::AnalyzedProgram p = rpgtest::analyze("       exec sql include loop;\n", At(), &m);
  EXPECT_EQ(diagnostics(p),
            (Lines{"1:7 RNF0024 40 Copy member QRPGLESRC,LOOP is already being copied, or copies nest too deep."}));
  // The document and one copy of LOOP: the include inside that copy is refused before a third
  // source is added.
  EXPECT_EQ(p.sources.size(), 2u);
}

TEST(Analyze, CopyNestOne) {
  Members m;
  m.add("*LIBL/QRPGLESRC,A", "      /COPY B\n", At::member("*LIBL", "QRPGLESRC", "A"));
  m.add("*LIBL/QRPGLESRC,B", "       x;\n", At::member("*LIBL", "QRPGLESRC", "B"));
  // With a limit of 1, A is copied as the first level and the /COPY B inside it would be the
  // second, so B is refused though the table holds it.
  EXPECT_EQ(diagnostics(rpgtest::analyze("      /COPY A\n", kDoc, &m, 1)),
            (Lines{"1:7 RNF0024 40 Copy member QRPGLESRC,B is already being copied, or copies nest too deep."}));
  // The harness passes 0 when no limit is given. It must not mean that no copies are allowed: A
  // and B are both copied without a message.
  EXPECT_TRUE(rpgtest::analyze("      /COPY A\n", kDoc, &m).diagnostics.empty());
}

} // namespace
