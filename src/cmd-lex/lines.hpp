// Logical lines: the records (source lines) of CL or command-definition source joined into one
// text per statement, with comments removed and continuations resolved.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmd-lex/message.hpp"

namespace cmdlex {

// One statement: its text (comments replaced, continuations resolved, trimmed; never empty) and
// the 1-based numbers of the records where it begins and ends.
struct LogicalLine {
  std::string text;
  std::uint64_t first = 0;
  std::uint64_t last = 0;

  bool operator==(const LogicalLine&) const = default;
};

// A problem the joiner found, reported at a record. A comment that never closes gives
// kUnclosedCommentMsgid at the record where it opens; the text after the opening is not part of
// any statement.
struct JoinDiagnostic {
  std::uint64_t record = 0;
  CmdMessage message;

  bool operator==(const JoinDiagnostic&) const = default;
};

inline constexpr std::string_view kUnclosedCommentMsgid = "CPD0013";

struct JoinedLines {
  std::vector<LogicalLine> lines;
  std::vector<JoinDiagnostic> diagnostics;
};

// Joins records in order:
//  - a comment from "/*" to "*/" outside an apostrophe-quoted string becomes one blank where it
//    ends and may run over several records; a "+" or "-" inside it is comment text. A quoted
//    string runs on into the next record only when the statement does; where the statement ends,
//    so does any string left open. A "/*" written directly after a name character is a qualifier's
//    slash followed by a special value (MYLIB/*ALL, *ALL/*ALL), not a comment;
//  - a record whose text, trimmed at the end, ends in "+" or "-" continues on the next record: the
//    sign is dropped; after "+" the next record's leading white space goes, after "-" it stays;
//  - a blank or comment-only record ends the statement before it, whatever that statement's last
//    record ends with: it holds no continuation sign, and the record after it begins a new one;
//  - a statement still open after the last record ends there.
JoinedLines cmd_join_lines(std::span<const std::string_view> records);

// Whether a comment that never closes opens in the line. The line's text then ends where the
// comment opens, so its own refusals would only echo the comment's message.
bool cmd_cut_by_comment(const JoinedLines& joined, const LogicalLine& line);

// Whether the "/" at `at` opens a comment: a "*" follows it and the character before it, if any,
// is no name character (cmd_is_name_char). Quotes are the caller's affair.
bool cmd_opens_comment(std::string_view record, std::size_t at);

// The records of a document: the text cut at line feeds, a carriage return before each line feed
// dropped, no record after a final line feed.
std::vector<std::string_view> cmd_split_records(std::string_view text);

} // namespace cmdlex
