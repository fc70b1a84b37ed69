// A keyword of positions 45-80 and its parameters, as the keyword lexer gives them. The lexer
// knows no keyword names; the compilers of the file kinds decide what a keyword means.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dds {

// The parameter kinds in their fixed order.
enum class ParamKind : std::uint8_t { Word, Quoted, Hex, List };

// Word: unquoted text, a-z upper-cased (*NONE, LIB/FILE, 12.5, +3). Quoted: the text between
// apostrophes, each doubled apostrophe read as one, case kept. Hex: the bytes of X'..'. List: a
// nested parenthesised list. A parameter owns its nested lists; copying and destroying work
// without recursion, so nesting as deep as a keyword text can hold is safe.
struct KeywordParam {
  ParamKind kind = ParamKind::Word;
  std::string text;                 // Word and Quoted
  std::vector<std::uint8_t> bytes;  // Hex
  std::vector<KeywordParam> items;  // List

  static KeywordParam word(std::string text);
  static KeywordParam quoted(std::string text);
  static KeywordParam hex(std::vector<std::uint8_t> bytes);
  static KeywordParam list(std::vector<KeywordParam> items);

  KeywordParam() = default;
  KeywordParam(const KeywordParam& other);
  KeywordParam(KeywordParam&&) noexcept = default;
  KeywordParam& operator=(const KeywordParam& other);
  KeywordParam& operator=(KeywordParam&&) noexcept = default;
  ~KeywordParam();

  bool is_word() const { return kind == ParamKind::Word; }
  bool is_quoted() const { return kind == ParamKind::Quoted; }

  // Compares without recursion too.
  bool operator==(const KeywordParam& other) const;
};

struct DdsKeyword {
  std::string name;                 // ASCII letters upper-cased and digits; "'" for a quoted constant
  std::vector<KeywordParam> params; // empty when the name is not followed by "("
  std::size_t record = 0;           // record of the keyword's first character

  bool operator==(const DdsKeyword&) const = default;
};

} // namespace dds
