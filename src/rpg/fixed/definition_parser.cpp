// Fixed-form definition specifications: one D group into a stand-alone field, a named constant, a
// data structure, a prototype or an interface, or a subfield or parameter of the structure open
// before it.
#include <algorithm>

#include "msgcat/text_chars.hpp"
#include "rpg/fixed/entry_reading.hpp"
#include "rpg/fixed/keyword_area.hpp"
#include "rpg/fixed/spec_parsers.hpp"
#include "rpg/lex/lexer.hpp"
#include "rpg/parse/operands.hpp"
#include "rpg/specs/columns.hpp"
#include "support/ascii.hpp"

namespace rpg {

namespace {

// These kinds own children, so a following subfield or parameter line can attach to one of them
// while it is the last definition in its list.
bool opens_structure(DefKind kind) {
  return kind == DefKind::DataStructure || kind == DefKind::Prototype || kind == DefKind::Interface;
}

// The structure a subfield or parameter line belongs to, or null.
Definition* container(ParseState& state) {
  // Outside a procedure only the last definition counts: once a stand-alone field or constant
  // follows a structure, that structure can take no more children. The pointer returned leads into
  // the vector, so use it before anything else is pushed to that list.
  if (!state.open_procedure) {
    std::vector<Definition>& list = state.program.definitions;
    return !list.empty() && opens_structure(list.back().kind) ? &list.back() : nullptr;
  }
  Procedure& procedure = *state.open_procedure;
  // Inside a procedure the interface is held apart from the definitions list. It is therefore the
  // fallback when the last entry there is neither a data structure nor a prototype, and null comes
  // back when the procedure has no interface either.
  if (!procedure.definitions.empty() && (procedure.definitions.back().kind == DefKind::DataStructure ||
                                         procedure.definitions.back().kind == DefKind::Prototype))
    return &procedure.definitions.back();
  return procedure.interface ? &*procedure.interface : nullptr;
}

// A named constant written without CONST: the keyword columns hold the value itself.
std::optional<Expr> constant_from_area(ParseState& state, SpecLines lines) {
  std::vector<SourceSegment> segments;
  for (const LogicalLine* line : lines)
    segments.push_back(SourceSegment{msgcat::trim_end(column_range(line->text, 44, 80)), line->number, 44});
  // Lexer messages go to a throwaway list, so only the expression parser can report here. An area
  // without tokens gives no value and no message.
  std::vector<CompileMessage> dropped;
  const Lexed lexed = lex(segments, dropped);
  const std::span<const Token> tokens = lexed.tokens();
  if (tokens.empty()) return std::nullopt;
  return parse_whole_expression(tokens, lines.front()->number, 80, state.messages);
}

} // namespace

// The order of work matters: the name decides which line holds the entries, the entries and
// keywords are read from there, the kind is settled, and only then is the definition moved to its
// place. The group must have at least one line, which parse_fixed_spec ensures.
bool parse_definition_spec(ParseState& state, SpecLines lines, bool in_structure) {
  // The table lives unchanged for the process: its form and fields are looked up once.
  static const Form& form = spec_form("D");
  static const Field* const from = find_field(form.fields, "from");
  static const Field* const to = find_field(form.fields, "to");
  static const Field* const decimals = find_field(form.fields, "decimals");
  static const Field* const deftype_field = find_field(form.fields, "deftype");
  static const Field* const ext = find_field(form.fields, "ext");
  static const Field* const dstype = find_field(form.fields, "dstype");
  static const Field* const type = find_field(form.fields, "type");
  std::vector<std::string_view> texts;
  texts.reserve(lines.size());
  for (const LogicalLine* line : lines) texts.push_back(line->text);
  LongName long_name = collect_long_name(texts);
  // With a group of two lines, the first holding just "CustomerBilling..." and the second
  // "Address", main_line is 1, so every column entry below comes from the second line.
  const LogicalLine& main = *lines[long_name.main_line];
  // Lines holding name pieces are left out, because their text up to column 80 belongs to the name
  // and would otherwise be lexed as keywords.
  SpecLines from_main = lines.subspan(long_name.main_line);

  DefinitionColumns entries;
  entries.from = field_value(from, main.text);
  // A special entry beginning with "*" may run through both position fields, so columns 26-39 are
  // read as one value. The "to" entry then stays empty and neither field is checked for alignment.
  if (entries.from.starts_with("*")) {
    entries.from = support::ascii_upper(msgcat::trim(column_range(main.text, 26, 39)));
  } else {
    check_right_aligned(state.messages, from, main.text, main.number);
    check_right_aligned(state.messages, to, main.text, main.number);
    entries.to = field_value(to, main.text);
  }
  check_right_aligned(state.messages, decimals, main.text, main.number);
  std::string deftype = field_value(deftype_field, main.text);
  entries.ext = field_value(ext, main.text);
  entries.dstype = field_value(dstype, main.text);
  entries.type = field_value(type, main.text);
  entries.decimals = field_value(decimals, main.text);

  // Marks the message count before the keywords are read, so that a constant without CONST can
  // roll back to it. Alignment messages are added before the mark and so survive the rollback.
  std::size_t noted = state.messages.size();
  Definition definition;
  definition.keywords = collect_keywords(state, from_main, 44);

  // A blank type means a subfield only when the previous group left a structure open. In the two
  // error cases the kind keeps its default, and the switch below still handles the definition.
  if (deftype.empty()) {
    if (in_structure) definition.kind = DefKind::Subfield;
    else state.report("RNF3703", main.number, 7, 20);
  } else if (deftype == "S") {
    definition.kind = DefKind::Standalone;
  } else if (deftype == "C") {
    definition.kind = DefKind::Constant;
  } else if (deftype == "DS") {
    definition.kind = DefKind::DataStructure;
  } else if (deftype == "PR") {
    definition.kind = DefKind::Prototype;
  } else if (deftype == "PI") {
    definition.kind = DefKind::Interface;
  } else {
    state.report("RNF3304", main.number, 24, 20, {deftype});
  }

  definition.name = std::move(long_name.name);
  definition.columns = std::move(entries);
  definition.line = main.number;
  definition.column = 7;
  if (long_name.column) { // written from a line of its own before the specification
    definition.name_line = lines.front()->number;
    definition.name_column = long_name.column;
  }

  switch (definition.kind) {
  case DefKind::Constant: {
    std::vector<Keyword>& keywords = definition.keywords;
    auto is_const = [](const Keyword& k) { return k.name == "CONST"; };
    auto found = std::find_if(keywords.begin(), keywords.end(), is_const);
    // The value is copied out before the erase, which would invalidate the iterator. The first
    // CONST supplies the value, every CONST is then removed, and one without arguments leaves the
    // value unset.
    if (found != keywords.end()) {
      if (!found->args.empty()) definition.value = found->args.front().expr;
      std::erase_if(keywords, is_const);
    } else {
      // The area held a bare value such as 'ABC', not keywords, so the messages from reading it as
      // keywords mean nothing. They are dropped before the same columns are read again as an
      // expression.
      state.messages.erase(state.messages.begin() + static_cast<std::ptrdiff_t>(noted), state.messages.end());
      keywords.clear();
      definition.value = constant_from_area(state, from_main);
    }
    push_definition(state, std::move(definition));
    return false;
  }
  case DefKind::DataStructure:
  case DefKind::Prototype:
  case DefKind::Interface: push_definition(state, std::move(definition)); return true;
  case DefKind::Subfield:
    if (Definition* owner = container(state)) {
      // The owner decides what the line is: under a data structure it stays a subfield, under a
      // prototype or interface it becomes a parameter. It joins the owner's children and never
      // passes through push_definition.
      if (owner->kind != DefKind::DataStructure) definition.kind = DefKind::Parameter;
      owner->children.push_back(std::move(definition));
    } else {
      state.report("RNF0257", main.number, 7, 30, {"D"});
    }
    // True even when no owner was found, so the next line with a blank type is again taken as a
    // subfield.
    return true;
  default: push_definition(state, std::move(definition)); return false;
  }
}

} // namespace rpg
