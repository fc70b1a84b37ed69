// Message catalogues: the one reader of every embedded message document (the system messages,
// the RPG compiler's and the SQL messages) and the in-memory catalogue it builds.
//
// A document is UTF-8 text in a line-oriented subset of TOML: a header (comments, `name`,
// `text`), then one "[[msg]]" table per message with the keys `id`, `sev`, `text`, `help` and
// `vars`, one key = value per line. See parse_catalog for the exact reading rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace msgcat {

// One message of a catalogue.
struct CatalogEntry {
  std::string text;              // first-level text; "&1", "&2" ... mark substitution values
  std::string help;              // second-level text, same variables
  std::vector<std::string> vars; // declarations of "&1", "&2" ..., as written ("*CHAR 10")
  std::uint8_t sev = 0;          // the host's message severity

  bool operator==(const CatalogEntry&) const = default;
};

// Message identifier (compared exactly, case-sensitive) to entry. Never holds the empty
// identifier. Built once and read-only afterwards, so it may be shared between threads.
class MessageCatalog {
public:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, CatalogEntry, Hash, std::equal_to<>>;

  // The entry of an identifier, or null when the catalogue has none.
  const CatalogEntry* find(std::string_view id) const;
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Map& entries() const { return entries_; }

private:
  friend MessageCatalog parse_catalog(std::string_view document);
  Map entries_;
};

// Reads a catalogue document. Never fails: unreadable values fall back to their defaults, lines
// the format does not know are skipped, entries without a readable `id` are left out, and of two
// entries with the same identifier the later wins.
//   - Lines are trimmed of Unicode white space; everything before the first "[[msg]]" is header.
//   - Inside an entry, "key = value" split at the first "="; a line without "=" is skipped, so
//     are unknown keys (`reply`) and lines such as "[other]"; a key given twice keeps its last.
//   - `id`, `text`, `help`: read_quoted, else empty. `sev`: "+"? digits, 0..255, else 0.
//   - `vars`: leading "[" and trailing "]" removed, cut at every comma, each piece trimmed and
//     kept when it reads with read_quoted.
MessageCatalog parse_catalog(std::string_view document);

// A double-quoted string value: the text up to the first unescaped quote (what follows it is
// ignored), with "\n" a line feed, "\t" a tab and a backslash before any other character that
// character. None when the value does not open with a quote, is shorter than two bytes, or ends
// before its closing quote (also right after a backslash).
std::optional<std::string> read_quoted(std::string_view value);

} // namespace msgcat
