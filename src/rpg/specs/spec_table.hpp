// The column layouts of the fixed-form specifications: for each kind of specification line, the
// name, first and last column and ruler label of every field. The layouts are a TOML document
// carried in the program image (src/rpg/specs/spec_table.toml), parsed on first use into the spec
// table, which then lives, unchanged, for the rest of the process.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rpg {

// One field of a form. Fields of one form may overlap and need not cover every column.
struct Field {
  std::string name;       // the field's key within its form
  std::uint64_t from = 0; // first column, from 1
  std::uint64_t to = 0;   // last column, included
  std::string ruler;      // what the editor's format line shows over the field; may be empty
  bool operator==(const Field&) const = default;
};

// The layout of one kind of specification line.
struct Form {
  std::string id;     // unique in the table: "H", "F", "D", "I", "IX", "IR", "IF", "C", "CX", "O", "OF", "P"
  std::string letter; // the letter in column 6; several forms share one
  std::string title;
  std::vector<Field> fields; // in document order
  bool operator==(const Form&) const = default;
};

// The spec table: the forms in document order. The first call parses the embedded document once
// (callers arriving meanwhile wait); every call returns the same table, read without locking.
// A document that does not read is an internal fault (std::logic_error, see parse_spec_table).
const std::vector<Form>& spec_table();

// The form of the spec table with that id (compared exactly). The parsers ask only for ids the
// table has, so a missing one is an internal fault: std::logic_error "the spec table has the form".
const Form& spec_form(std::string_view id);

// Reads a layout document: the key `form`, an array of tables with the strings `id`, `letter` and
// `title` and the array `fields` of tables with the string `name`, the non-negative integers
// `from` and `to` and the string `ruler`, all required; other keys are ignored. A document that
// does not parse as TOML (a key given twice among them) or breaks that shape throws
// std::logic_error "the spec table: " followed by the reader's error.
std::vector<Form> parse_spec_table(std::string_view document);

// The embedded layout document itself.
std::string_view spec_table_document();

// The first field with that name (compared exactly), or null.
const Field* find_field(std::span<const Field> fields, std::string_view name);

// The columns of the record for the first field with that name (compared exactly), blank-padded;
// the empty text when no field has that name.
std::string field_text(std::span<const Field> fields, std::string_view record, std::string_view name);

} // namespace rpg
