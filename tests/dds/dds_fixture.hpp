// DDS test sources written as text lines with their columns, made into records the way the
// compile entry makes them, and readable printing of the compiler's records in failures.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "dds/compile/field_keywords.hpp"
#include "dds/lex/keyword_lexer.hpp"
#include "msgcat/text_chars.hpp"
#include "dds/lex/keyword.hpp"
#include "dds/messages/compile_message.hpp"
#include "dds/names/dds_name.hpp"
#include "dds/names/parse_name.hpp"
#include "dds/source/read_source_lines.hpp"
#include "dds/source/text_records.hpp"

namespace dds {

inline void PrintTo(const CompileMessage& m, std::ostream* os) {
  *os << "{" << m.id << " \"" << m.text << "\" record ";
  if (m.record) *os << *m.record;
  else *os << "none";
  *os << " severity " << int(m.severity) << "}";
}

inline void PrintTo(const DdsName& n, std::ostream* os) { *os << "DdsName(" << name_text(n) << ")"; }

inline void PrintTo(const KeywordParam& p, std::ostream* os) {
  static const char* kKinds[] = {"Word", "Quoted", "Hex", "List"};
  *os << kKinds[static_cast<int>(p.kind)] << "(" << p.text;
  for (auto b : p.bytes) *os << " " << int(b);
  for (const auto& i : p.items) {
    *os << " ";
    PrintTo(i, os);
  }
  *os << ")";
}

namespace fixture {

// One source line built column by column: at(17, "R") writes from position 17 on, padding with
// blanks; kw writes the keyword area from position 45.
struct Spec {
  std::string text;

  Spec& at(std::size_t position, std::string_view s) {
    if (text.size() < position - 1 + s.size()) text.resize(position - 1 + s.size(), ' ');
    text.replace(position - 1, s.size(), s);
    return *this;
  }
  Spec& kw(std::string_view s) { return at(45, s); }
  operator std::string() const { return text; }
};

inline Spec record_spec(std::string_view name) { return Spec{}.at(6, "A").at(17, "R").at(19, name); }

// A field line: the length right-aligned in positions 30-34, the type in 35, the decimal
// positions right-aligned in 36-37; empty texts leave their columns blank.
inline Spec field_spec(std::string_view name, std::string_view length = "", std::string_view type = "",
                       std::string_view decimals = "") {
  Spec s = Spec{}.at(6, "A").at(19, name);
  if (!length.empty()) s.at(35 - length.size(), length);
  if (!type.empty()) s.at(35, type);
  if (!decimals.empty()) s.at(38 - decimals.size(), decimals);
  return s;
}

inline std::string join_lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The lines of a source given as text lines; the messages of the records and of the reader go
// to messages.
inline std::vector<SourceLine> read_text(std::string_view text, Messages& messages) {
  auto records = text_to_records(text, messages);
  return read_source_lines(records, messages);
}

inline std::vector<SourceLine> read_text(std::initializer_list<std::string> lines, Messages& messages) {
  return read_text(join_lines(lines), messages);
}

// An expected message, written out in full.
inline CompileMessage M(std::optional<std::size_t> record, std::string id, std::string text, std::uint8_t severity = 2) {
  return CompileMessage{record, std::move(text), std::move(id), severity};
}

// The keywords of one keyword text, all placed at record; the lexer must accept them.
inline std::vector<DdsKeyword> keywords(std::string_view text, std::size_t record = 0) {
  KeywordText area;
  for (char32_t c : msgcat::decode_chars(text)) area.push(c, record);
  Messages messages;
  auto out = lex_keywords(area, messages);
  if (!messages.empty()) throw std::invalid_argument("fixture keyword text does not lex: " + std::string(text));
  return out;
}

inline DdsKeyword keyword(std::string_view text, std::size_t record = 0) { return keywords(text, record).at(0); }

inline DdsName name(std::string_view text) { return *parse_name(text); }

inline KeywordParam W(std::string s) { return KeywordParam::word(std::move(s)); }
inline KeywordParam Q(std::string s) { return KeywordParam::quoted(std::move(s)); }
inline KeywordParam H(std::vector<std::uint8_t> b) { return KeywordParam::hex(std::move(b)); }
inline KeywordParam L(std::vector<KeywordParam> items) { return KeywordParam::list(std::move(items)); }

} // namespace fixture

} // namespace dds
