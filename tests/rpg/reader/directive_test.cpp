// Recognising directive lines and reading their arguments.
#include "rpg/reader/directive.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rpg::Condition;
using rpg::Directive;
using rpg::DirectiveKind;

// Only the kind is set here, so the other fields keep their defaults, and each helper below adds
// just the fields that its directive carries.
Directive make(DirectiveKind kind) {
  Directive d;
  d.kind = kind;
  return d;
}
Directive with_name(DirectiveKind kind, std::string name) {
  Directive d = make(kind);
  d.name = std::move(name);
  return d;
}
// An empty cond stands for a condition that could not be read, as in the /ELSEIF x row: the line
// is still classified by its word.
Directive with_cond(DirectiveKind kind, std::optional<Condition> cond) {
  Directive d = make(kind);
  d.cond = std::move(cond);
  return d;
}
Directive with_text(DirectiveKind kind, std::string text) {
  Directive d = make(kind);
  d.text = std::move(text);
  return d;
}
Directive space(std::uint32_t lines) {
  Directive d = make(DirectiveKind::Space);
  d.lines = lines;
  return d;
}
// The written field keeps the argument as typed, while the other three are upper-cased unless the
// argument is quoted. Both /COPY and /INCLUDE give the Copy kind, and the include flag tells them
// apart.
Directive copy(std::string library, std::string file, std::string member, std::string written, bool include = false) {
  Directive d = make(DirectiveKind::Copy);
  d.library = std::move(library);
  d.file = std::move(file);
  d.member = std::move(member);
  d.written = std::move(written);
  d.include = include;
  return d;
}

TEST(ClassifyDirective, WordsAndArguments) {
  struct Case {
    std::string text;
    // Empty means that the line is no directive at all. A well-formed word that is not known gives
    // the Unrecognized kind instead, with the trimmed line as its text.
    std::optional<Directive> expected;
  };
  // Numbers that cannot be used fall back to one line: 4294967296 is 2^32, one more than a 32-bit
  // count holds, so /space gives 1 just as it does for "three". For copies, the default file
  // QRPGLESRC fills in when no library is written, as in ",util", but "mylib/,util" leaves the
  // file empty.
  for (const Case& c : std::vector<Case>{
           {"/define debug", with_name(DirectiveKind::Define, "DEBUG")},
           {"/DEFINE", with_name(DirectiveKind::Define, "")},
           {"/undefine  x y", with_name(DirectiveKind::Undefine, "X")},
           {"/if defined(x)", with_cond(DirectiveKind::If, Condition{false, "X"})},
           {"/IF NOT DEFINED(X)", with_cond(DirectiveKind::If, Condition{true, "X"})},
           {"/ELSEIF x", with_cond(DirectiveKind::ElseIf, std::nullopt)},
           {"/else", make(DirectiveKind::Else)},
           {"/ENDIF  ", make(DirectiveKind::EndIf)},
           {"/eof", make(DirectiveKind::Eof)},
           {"/free", make(DirectiveKind::Free)},
           {"/end-free", make(DirectiveKind::EndFree)},
           {"/title  My Report ", with_text(DirectiveKind::Title, "My Report")},
           {"/space", space(1)},
           {"/space 3", space(3)},
           {"/space +4", space(4)},
           {"/space three", space(1)},
           {"/space 4294967296", space(1)},
           {"/eject", make(DirectiveKind::Eject)},
           {"/set ccsid(*char:37)", with_text(DirectiveKind::Set, "CCSID(*CHAR:37)")},
           {"/restore ccsid(*char)", with_text(DirectiveKind::Restore, "CCSID(*CHAR)")},
           {"/X-Y", with_text(DirectiveKind::Unrecognized, "/X-Y")},
           {"  /Copyx a ", with_text(DirectiveKind::Unrecognized, "/Copyx a")},
           {"/", std::nullopt},
           {"/ copy", std::nullopt},
           {"/1abc", std::nullopt},
           {"/a.b", std::nullopt},
           {"/abc x;", std::nullopt},
           {"/copy\tx", std::nullopt}, // a tab belongs to the word
           {"x = 1", std::nullopt},
           // Copy arguments.
           {"/copy qcpysrc,util", copy("*LIBL", "QCPYSRC", "UTIL", "qcpysrc,util")},
           {"/COPY util", copy("*LIBL", "QRPGLESRC", "UTIL", "util")},
           {"/copy ,util", copy("*LIBL", "QRPGLESRC", "UTIL", ",util")},
           {"/copy mylib/qcpysrc,util", copy("MYLIB", "QCPYSRC", "UTIL", "mylib/qcpysrc,util")},
           {"/copy mylib/,util", copy("MYLIB", "", "UTIL", "mylib/,util")},
           {"/include 'inc/Defs.rpgle'", copy("*STMF", "", "inc/Defs.rpgle", "inc/Defs.rpgle", true)},
           {"/copy inc/defs.rpgle", copy("*LIBL", "QRPGLESRC", "INC/DEFS.RPGLE", "inc/defs.rpgle")},
           {"/copy", copy("*LIBL", "QRPGLESRC", "", "")},
           {"/copy a,b trailing words", copy("*LIBL", "A", "B", "a,b")},
       })
    EXPECT_EQ(rpg::classify_directive(c.text), c.expected) << c.text;
}

// The condition may follow NOT without a blank, and text after the closing parenthesis is ignored.
// An empty name is still a condition, while a missing parenthesis on either side gives none.
TEST(ParseCondition, Forms) {
  struct Case {
    std::string text;
    std::optional<Condition> expected;
  };
  // NOTHING begins with NOT, but what remains, HING, is not DEFINED, so the prefix alone must not
  // make it a negated condition.
  for (const Case& c : std::vector<Case>{
           {"DEFINED(X)", Condition{false, "X"}},
           {"  DEFINED ( X ) trailing", Condition{false, "X"}},
           {"NOT DEFINED(X)", Condition{true, "X"}},
           {"NOTDEFINED(X)", Condition{true, "X"}},
           {"DEFINED()", Condition{false, ""}},
           {"X", std::nullopt},
           {"NOT", std::nullopt},
           {"NOT X", std::nullopt},
           {"DEFINED", std::nullopt},
           {"DEFINED X", std::nullopt},
           {"DEFINED(X", std::nullopt},
           {"NOTHING", std::nullopt},
           {"", std::nullopt},
       })
    EXPECT_EQ(rpg::parse_condition(c.text), c.expected) << c.text;
}

// The marker has to start in column 1, in either case, and only blanks or tabs may follow its six
// characters; "**freedom" fails on the seventh.
TEST(FreeMarker, FirstSixCharactersThenBlanks) {
  for (const auto& [line, marker] : std::vector<std::pair<std::string, bool>>{
           {"**FREE", true}, {"**free", true}, {"**Free   ", true}, {"**free\t", true},
           {" **free", false}, {"**free x", false}, {"**fre", false}, {"**freedom", false}, {"", false}})
    EXPECT_EQ(rpg::is_free_marker(line), marker) << line;
}

// The text must split into exactly four words. Runs of blanks and tabs separate them, trailing
// semicolons are dropped even when doubled, and a fifth word or a missing name gives no result.
TEST(SqlIncludeName, FourWords) {
  for (const auto& [text, name] : std::vector<std::pair<std::string, std::optional<std::string>>>{
           {"exec sql include mymbr;", "MYMBR"},
           {"EXEC SQL INCLUDE X;;", "X"},
           {"  Exec  Sql\tInclude  y ", "Y"},
           {"EXEC SQL INCLUDE", std::nullopt},
           {"EXEC SQL INCLUDE A B", std::nullopt},
           {"EXEC SQL SELECT X", std::nullopt},
           {"", std::nullopt},
       })
    EXPECT_EQ(rpg::sql_include_name(text), name) << text;
}

} // namespace
