#include "cmd-lex/lines.hpp"

#include <optional>

#include "cmd-lex/token.hpp"
#include "msgcat/text_chars.hpp"

namespace cmdlex {

bool cmd_opens_comment(std::string_view record, std::size_t at) {
  if (at + 1 >= record.size() || record[at] != '/' || record[at + 1] != '*') return false;
  if (at == 0) return true;
  const auto before = static_cast<unsigned char>(record[at - 1]);
  if (before < 0x80) return !cmd_is_name_char(before);
  // A national name character is the only name character outside ASCII; each is two bytes long.
  return !(at >= 2 && msgcat::national_name_char_length(record, at - 2) == 2);
}

bool cmd_cut_by_comment(const JoinedLines& joined, const LogicalLine& line) {
  for (const JoinDiagnostic& d : joined.diagnostics)
    if (d.message.msgid == kUnclosedCommentMsgid && d.record >= line.first && d.record <= line.last) return true;
  return false;
}

JoinedLines cmd_join_lines(std::span<const std::string_view> records) {
  JoinedLines out;
  bool in_comment = false;
  std::uint64_t comment_record = 0; // where the open comment began
  char pending = 0;                 // continuation character carried to the next record, if any
  bool in_quote = false;            // inside an apostrophe-quoted string at the end of the last record
  std::string buffer;
  std::uint64_t first = 0;
  std::string piece;

  for (std::size_t r = 0; r < records.size(); ++r) {
    std::uint64_t n = r + 1;
    std::string_view record = records[r];
    // The bytes that matter ("/", "*", "'") are ASCII, so filtering byte by byte keeps every
    // multi-byte character whole.
    piece.clear();
    // A quoted string continued from the record before goes on here: what follows up to its
    // closing quote is text, "/*" included. A statement that ended closes any string it left open.
    if (pending == 0) in_quote = false;
    for (std::size_t j = 0; j < record.size(); ++j) {
      char c = record[j];
      bool star_slash = c == '*' && j + 1 < record.size() && record[j + 1] == '/';
      if (in_comment) {
        if (star_slash) {
          in_comment = false;
          ++j;
          piece.push_back(' ');
        }
      } else if (c == '\'') {
        in_quote = !in_quote;
        piece.push_back(c);
      } else if (!in_quote && cmd_opens_comment(record, j)) {
        in_comment = true;
        comment_record = n;
        ++j;
      } else {
        piece.push_back(c);
      }
    }

    std::string_view text = piece;
    if (pending == '+') {
      text = msgcat::trim_start(text);
    } else if (pending == 0) {
      buffer.clear();
      first = n;
    }
    text = msgcat::trim_end(text);
    pending = 0;
    if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
      pending = text.back();
      text.remove_suffix(1);
    }
    buffer += text;
    if (pending == 0) {
      std::string_view statement = msgcat::trim(buffer);
      if (!statement.empty()) out.lines.push_back(LogicalLine{std::string(statement), first, n});
      buffer.clear();
    }
  }
  if (!buffer.empty()) {
    std::string_view statement = msgcat::trim(buffer);
    if (!statement.empty()) out.lines.push_back(LogicalLine{std::string(statement), first, records.size()});
  }
  if (in_comment) out.diagnostics.push_back(JoinDiagnostic{comment_record, bare_message(kUnclosedCommentMsgid)});
  return out;
}

std::vector<std::string_view> cmd_split_records(std::string_view text) {
  std::vector<std::string_view> records;
  while (!text.empty()) {
    std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) {
      records.push_back(text);
      break;
    }
    std::string_view record = text.substr(0, lf);
    if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
    records.push_back(record);
    text.remove_prefix(lf + 1);
  }
  return records;
}

} // namespace cmdlex
