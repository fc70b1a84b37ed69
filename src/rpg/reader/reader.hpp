// The source reader: turns one RPG source and every member it copies into one flat list of
// classified logical lines. It settles comments, fixed and free form, compile-time data and
// embedded SQL, carries out the compiler directives and conditional compilation, and splices
// copied members in place of the directive that names them. It never stops on bad source: every
// problem is a compile message.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rpg/messages/compile_message.hpp"
#include "rpg/reader/directive.hpp"
#include "rpg/reader/source.hpp"

namespace rpg {

enum class LineKind : std::uint8_t {
  Blank,
  Comment,
  Directive,
  Spec,
  Free,
  FreeMarker,
  CompileTimeHeader,
  CompileTimeData,
  EmbeddedSql,
  Excluded,
};

struct LogicalLine {
  // Views of the physical line's, which the reader's sources hold: a source's lines never move
  // once read.
  std::string_view seq, date, text;
  LineKind kind = LineKind::Blank;
  std::shared_ptr<const rpg::Directive> directive; // for kind Directive
  char32_t letter = U' ';                  // for kind Spec: column 6, upper-cased
  std::string keyword, name;               // for kind CompileTimeHeader
  std::uint32_t source = 0;                // index into the reader's sources
  std::uint32_t number = 0;                // from 1 over the whole reading
  bool free = false;                       // in a **FREE region of its source
  std::uint8_t depth = 0;                  // copy nesting (0: the main source), capped at 255
  // For a /COPY or /INCLUDE line that brought a source in: the index of that source.
  std::optional<std::uint32_t> included;
};

// One EXEC SQL INCLUDE carried out.
struct SqlIncludeEvent {
  bool found = false;
  std::uint32_t source = UINT32_MAX; // the included source; all bits set when none was fetched
  std::uint32_t line = 0;            // the statement's first line, the one that holds INCLUDE
  bool free = false;                 // the included source starts with **FREE
};

struct ReaderOutput {
  std::vector<LogicalLine> lines;
  std::vector<Source> sources; // 0: the main source, then one per include, in reading order
  std::vector<CompileMessage> messages;
  std::vector<std::string> defines;          // the condition names defined at the end
  std::vector<SqlIncludeEvent> sql_includes;
  std::vector<std::uint32_t> inactive_starts; // directives after which a branch is not taken
  bool sqlda = false;
};

// Once this many logical lines have been read, no further include is started: copies that copy
// each other several times would otherwise multiply the lines past any memory.
inline constexpr std::uint32_t kIncludeLineBound =
#ifdef ORVEX_RPG_INCLUDE_LINE_BOUND
    ORVEX_RPG_INCLUDE_LINE_BOUND;
#else
    1'000'000;
#endif

// Reads the main source and what it includes. copy_nest is the nesting limit of copies (the
// main source may copy members nested that deep); the initial names are upper-cased.
ReaderOutput read_source(Source main, const std::vector<std::string>& defines, IncludeContext& context,
                         std::uint8_t copy_nest);

// One piece of source text for the lexer: its text, its logical line and the column of its first
// character in the source line. The text is a view, mostly of the logical line's own text; what it
// views must outlive the lexing.
struct SourceSegment {
  std::string_view text;
  std::uint32_t line = 0;
  std::uint16_t start_col = 1;
  bool operator==(const SourceSegment&) const = default;
};

// A **FREE line's whole text from column 1; any other line's columns 8-80, trailing white space
// removed, from column 8. Columns 8-79 when a // comment begins in column 80 (comment_at_column_80).
SourceSegment free_segment(const LogicalLine& line);

// A line outside **FREE whose column 80 holds "/" and column 81 "/": a // comment begins in the
// statement's last column and runs on into the comment area. (A "/" in column 80 with anything
// else after it is statement text.)
bool comment_at_column_80(const LogicalLine& line);

} // namespace rpg
