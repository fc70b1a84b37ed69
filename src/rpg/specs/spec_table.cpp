// The only user of the TOML reader: it is heavy to compile, so no header includes it.
#include "rpg/specs/spec_table.hpp"

#include <stdexcept>
#include <string>

#include <toml++/toml.h>

#include "rpg/specs/columns.hpp"

namespace rpg {

namespace {

// Every refusal in this reader ends here. Because it never returns, callers can dereference a
// pointer right after the null check that leads here.
[[noreturn]] void refuse(const std::string& error) { throw std::logic_error("the spec table: " + error); }

std::string place(const toml::source_region& where) {
  return "line " + std::to_string(where.begin.line) + ", column " + std::to_string(where.begin.column);
}

// What a key of a table must hold.
const toml::node& member(const toml::table& table, std::string_view key, std::string_view owner) {
  const toml::node* node = table.get(key);
  // A missing key has no position of its own, so the message gives that of the table that lacks
  // it.
  if (!node) refuse(std::string(owner) + " at " + place(table.source()) + " has no `" + std::string(key) + "`");
  return *node;
}

std::string text_member(const toml::table& table, std::string_view key, std::string_view owner) {
  const toml::node& node = member(table, key, owner);
  // Null for any other TOML type, as nothing is converted: `letter = 5` is refused, while an empty
  // string passes.
  const auto* value = node.as_string();
  if (!value) refuse("`" + std::string(key) + "` at " + place(node.source()) + " is not a string");
  return value->get();
}

std::uint64_t column_member(const toml::table& table, std::string_view key, std::string_view owner) {
  const toml::node& node = member(table, key, owner);
  const auto* value = node.as_integer();
  // The sign is tested before the cast below, which would turn -1 into 18446744073709551615. Zero
  // passes.
  if (!value || value->get() < 0)
    refuse("`" + std::string(key) + "` at " + place(node.source()) + " is not a non-negative integer");
  return static_cast<std::uint64_t>(value->get());
}

// The result refers into the parsed tree, so it may be used only while the root table in
// parse_spec_table lives.
const toml::array& array_member(const toml::table& table, std::string_view key, std::string_view owner) {
  const toml::node& node = member(table, key, owner);
  const auto* value = node.as_array();
  if (!value) refuse("`" + std::string(key) + "` at " + place(node.source()) + " is not an array");
  return *value;
}

const toml::table& table_item(const toml::node& node, std::string_view what) {
  const auto* table = node.as_table();
  if (!table) refuse(std::string(what) + " at " + place(node.source()) + " is not a table");
  return *table;
}

Field read_field(const toml::node& node) {
  const toml::table& table = table_item(node, "a field");
  Field field;
  field.name = text_member(table, "name", "a field");
  field.from = column_member(table, "from", "a field");
  field.to = column_member(table, "to", "a field");
  field.ruler = text_member(table, "ruler", "a field");
  return field;
}

Form read_form(const toml::node& node) {
  const toml::table& table = table_item(node, "a form");
  Form form;
  form.id = text_member(table, "id", "a form");
  form.letter = text_member(table, "letter", "a form");
  form.title = text_member(table, "title", "a form");
  // Appending keeps document order, which decides between fields of the same name: find_field
  // returns the first.
  for (const toml::node& field : array_member(table, "fields", "a form")) form.fields.push_back(read_field(field));
  return form;
}

} // namespace

std::vector<Form> parse_spec_table(std::string_view document) {
  // Declared outside the try block because the loop below still walks the tree. The forms own
  // copies of their strings, so they outlive it.
  toml::table root;
  try {
    root = toml::parse(document);
  } catch (const toml::parse_error& e) {
    refuse(std::string(e.description()) + " (" + place(e.source()) + ")");
  }
  std::vector<Form> forms;
  for (const toml::node& form : array_member(root, "form", "the document")) forms.push_back(read_form(form));
  return forms;
}

const std::vector<Form>& spec_table() {
  // The language runs this initialiser once, even with concurrent first calls. If parsing throws,
  // the table stays uninitialised and the next call parses again.
  static const std::vector<Form> table = parse_spec_table(spec_table_document());
  return table;
}

const Form& spec_form(std::string_view id) {
  // The reference returned stays valid for the rest of the process, since it points into the
  // static table.
  for (const Form& form : spec_table())
    if (form.id == id) return form;
  throw std::logic_error("the spec table has the form");
}

// The pointer refers into the caller's fields and lives no longer than they do.
const Field* find_field(std::span<const Field> fields, std::string_view name) {
  // Names are short and mostly differ in length or first letter: those are compared first.
  for (const Field& field : fields)
    if (field.name.size() == name.size() && (name.empty() || field.name.front() == name.front()) && field.name == name)
      return &field;
  return nullptr;
}

std::string field_text(std::span<const Field> fields, std::string_view record, std::string_view name) {
  const Field* field = find_field(fields, name);
  // For columns 7 to 10 and a record of 8 characters, this gives two characters and two blanks.
  return field ? columns(record, field->from, field->to) : std::string();
}

} // namespace rpg
