/*
 * Turns a message document into a map from identifier to entry and looks entries up in it.
 * parse_catalog walks the text line by line, collects fields in a Building and hands it to store
 * when the next "[[msg]]" or the end of the document completes it.
 */
#include "msgcat/catalog.hpp"

#include "msgcat/text_chars.hpp"

namespace msgcat {

// The map's transparent hash allows lookup without building a string. The pointer refers into the
// catalogue and must not outlive it.
const CatalogEntry* MessageCatalog::find(std::string_view id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

std::optional<std::string> read_quoted(std::string_view value) {
  if (value.size() < 2 || value.front() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < value.size(); ++i) {
    char c = value[i];
    if (c == '"') return out;
    if (c == '\\') {
      // Steps onto the escaped character, so an escaped quote cannot end the string: "a\"b" reads
      // as a"b.
      if (++i == value.size()) return std::nullopt;
      char e = value[i];
      out.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
    } else {
      out.push_back(c);
    }
  }
  return std::nullopt;
}

namespace {

std::uint8_t read_sev(std::string_view value) {
  if (!value.empty() && value.front() == '+') value.remove_prefix(1);
  if (value.empty()) return 0;
  unsigned n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + static_cast<unsigned>(c - '0');
    // Checked after each digit, so n cannot overflow on long input: "+40" gives 40, while "256"
    // reaches 256 and gives 0.
    if (n > 255) return 0;
  }
  return static_cast<std::uint8_t>(n);
}

std::vector<std::string> read_vars(std::string_view value) {
  while (!value.empty() && value.front() == '[') value.remove_prefix(1);
  while (!value.empty() && value.back() == ']') value.remove_suffix(1);
  std::vector<std::string> vars;
  while (true) {
    std::size_t comma = value.find(',');
    // Without a comma the cut takes all that is left, so the last piece is read before the loop
    // ends; "[]" leaves one empty piece, which is dropped.
    if (auto piece = read_quoted(trim(value.substr(0, comma)))) vars.push_back(std::move(*piece));
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return vars;
}

struct Building {
  std::string id;
  CatalogEntry entry;
};

void store(MessageCatalog::Map& map, Building&& b) {
  // An entry without a usable identifier is never kept.
  if (b.id.empty()) return;
  // A later entry replaces the earlier one whole; fields are not merged.
  map.insert_or_assign(std::move(b.id), std::move(b.entry));
}

} // namespace

MessageCatalog parse_catalog(std::string_view document) {
  MessageCatalog catalog;
  std::optional<Building> current;
  while (!document.empty()) {
    std::size_t lf = document.find('\n');
    std::string_view line = trim(document.substr(0, lf));
    document.remove_prefix(lf == std::string_view::npos ? document.size() : lf + 1);

    if (line == "[[msg]]") {
      if (current) store(catalog.entries_, std::move(*current));
      current.emplace();
      continue;
    }
    if (!current) continue;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view key = trim(line.substr(0, eq));
    std::string_view value = trim(line.substr(eq + 1));
    if (key == "id") {
      // An unreadable later `id` also clears a good earlier one, and store then drops the entry.
      current->id = read_quoted(value).value_or("");
    } else if (key == "text") {
      current->entry.text = read_quoted(value).value_or("");
    } else if (key == "help") {
      current->entry.help = read_quoted(value).value_or("");
    } else if (key == "sev") {
      current->entry.sev = read_sev(value);
    } else if (key == "vars") {
      current->entry.vars = read_vars(value);
    }
  }
  if (current) store(catalog.entries_, std::move(*current));
  return catalog;
}

} // namespace msgcat
