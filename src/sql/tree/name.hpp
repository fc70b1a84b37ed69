// Names as the SQL text writes them: ordinary words (upper-cased) and delimited identifiers (as
// written), alone or with a qualifier.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sql {

struct Name {
  std::string text;       // the upper-cased word, or the delimited identifier as written
  bool delimited = false; // written between quotation marks

  // An ordinary name made from a fixed text: ASCII letters upper-cased, other bytes kept.
  static Name from_word(std::string_view word);
  bool operator==(const Name&) const = default;
};

// A schema (or library) and an object name.
struct QualifiedName {
  std::optional<Name> qualifier;
  Name name;
  bool operator==(const QualifiedName&) const = default;
};

// How errors show a name: its text, or for a delimited one the text between quotation marks with
// every quotation mark in it doubled.
std::string name_text(const Name& name);

} // namespace sql
