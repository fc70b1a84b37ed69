// Compiler directives: recognising a directive line and reading its argument, the free-form
// marker line and the name of an EXEC SQL INCLUDE statement. Pure text functions; the source
// reader raises the messages their results call for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rpg {

// The condition of /IF and /ELSEIF: DEFINED(name) or NOT DEFINED(name).
struct Condition {
  bool negated = false;
  std::string name; // upper-cased; may be empty
  bool operator==(const Condition&) const = default;
};

enum class DirectiveKind : std::uint8_t {
  Define,
  Undefine,
  If,
  ElseIf,
  Else,
  EndIf,
  Eof,
  Free,
  EndFree,
  Title,
  Space,
  Eject,
  Set,
  Restore,
  Unrecognized,
  Copy,
};

// What a directive line asks for. Each kind fills only its own members:
//   Define, Undefine: name (upper-cased, may be empty);
//   If, ElseIf: cond (absent when the condition is not valid);
//   Title (case kept), Set, Restore (upper-cased), Unrecognized (the whole text, case kept): text;
//   Space: lines;
//   Copy: library, file, member, written and include.
struct Directive {
  DirectiveKind kind = DirectiveKind::Eject;
  std::string name;
  std::optional<Condition> cond;
  std::string text;
  std::uint32_t lines = 1;
  std::string library, file, member; // the member to copy; library "*STMF" for a path in member
  std::string written;               // the argument's first word as written, apostrophes removed
  bool include = false;              // /INCLUDE rather than /COPY
  bool operator==(const Directive&) const = default;
};

// The directive a text starting with "/" holds, or none when the text is no directive (free-form
// text that happens to start with "/").
std::optional<Directive> classify_directive(std::string_view text);

// The condition of /IF or /ELSEIF (the argument, upper-cased), or none when it is not valid.
std::optional<Condition> parse_condition(std::string_view text);

// The first word of a text, words being separated by white space; empty when there is none.
std::string_view first_word(std::string_view text);

// True when the line's first six characters are **FREE, in any case, and the rest is blank.
bool is_free_marker(std::string_view line);

// The member of an "EXEC SQL INCLUDE name" statement (trailing ";" removed), upper-cased; none
// for any other text.
std::optional<std::string> sql_include_name(std::string_view text);

} // namespace rpg
