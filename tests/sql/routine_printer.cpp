/*
 * Turns parsed routine and trigger definitions into one line of text that tests can compare.
 * print_routine_statement picks the definition out of a statement and hands it to the matching
 * print overload, which appends its pieces in a fixed order with the help of the small functions
 * above it. Optional parts that are absent mostly leave no text, so expected strings stay short.
 * Several names are looked up by an enumerator's value or a variant's index, so those tables must
 * keep the order of the types in the tree.
 */
#include "routine_printer.hpp"

#include <array>

#include "expr_printer.hpp"

namespace sqltest {

namespace {

using namespace sql;

std::string name(const QualifiedName& q) {
  return (q.qualifier ? name_text(*q.qualifier) + "." : std::string()) + name_text(q.name);
}

// Prints an enumerator as its numeric value. Expected texts therefore depend on the order of the
// enumerators, and inserting one in the middle changes them.
std::string number(auto v) { return std::to_string(static_cast<unsigned>(v)); }

std::string types(const std::vector<DataType>& list) {
  std::string out = "(";
  // A length above 1 means that something already follows the parenthesis, so a comma is due. An
  // empty list gives "()".
  for (const DataType& t : list) out += (out.size() > 1 ? "," : "") + print(t);
  return out + ")";
}

std::string parameter(const RoutineParameter& p) {
  // Indexed by the parameter's mode, so the order must match the enumeration.
  static const char* modes[] = {"IN", "OUT", "INOUT"};
  // A parameter without a name shows "-", which keeps the type in third place.
  std::string out = std::string(modes[static_cast<int>(p.mode)]) + " " + (p.name ? name_text(*p.name) : "-") + " " +
                    print(p.data_type);
  if (p.default_text) out += "={" + *p.default_text + "}";
  return out;
}

// The text begins with its own space, so the caller can append it unconditionally; a definition
// with neither a scalar nor a table result adds nothing.
std::string returns_clause(const RoutineReturns& r) {
  if (const auto* s = std::get_if<returns::Scalar>(&r))
    return " returns " + print(s->data_type) + (s->cast_from ? " cast_from " + print(*s->cast_from) : "");
  if (const auto* t = std::get_if<returns::Table>(&r)) {
    std::string out = " returns table(";
    for (std::size_t i = 0; i < t->columns.size(); ++i)
      out += (i ? "," : "") + name_text(t->columns[i].name) + " " + print(t->columns[i].data_type);
    return out + ")";
  }
  return "";
}

std::string set_options(const std::vector<SetOption>& list) {
  std::string out = "set(";
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + list[i].name + "=" + list[i].value_text;
  return out + ")";
}

} // namespace

std::string pl_kind(const pl::PlStatement& s) {
  // Indexed by the position of the alternative held in the statement's variant. An alternative
  // added or moved there needs the same change here, or later kinds print under the wrong name
  // without a compile error.
  static constexpr std::array<const char*, 27> kinds = {
      "Compound", "Sql",   "Set",    "If",    "Case",           "Loop", "While", "Repeat",
      "For",      "Leave", "Iterate", "Goto", "Return",         "ReturnQuery", "Call",  "Signal",
      "GetDiagnostics", "Open", "Fetch", "Close", "Prepare", "Execute", "ExecuteImmediate", "SetResultSets",
      "Associate", "AllocateCursor", "Include"};
  return (s.label ? name_text(*s.label) + ":" : std::string()) + kinds[s.kind.index()];
}

// Only what differs from the initial value, in the order of the record.
std::string print(const RoutineOptions& o) {
  std::string out;
  // Puts a space before every item but the first, so the result has none at either end and is
  // empty when nothing was set.
  auto add = [&](std::string item) { out += (out.empty() ? "" : " ") + std::move(item); };
  if (o.language) add("language=" + number(*o.language));
  if (o.parameter_style) add("style=" + number(*o.parameter_style));
  if (o.sql_data_access) add("access=" + number(*o.sql_data_access));
  // Three states: not specified prints nothing, and an explicit NOT DETERMINISTIC is still shown
  // although its value is false.
  if (o.deterministic) add(*o.deterministic ? "deterministic" : "not_deterministic");
  if (o.specific_name) add("specific=" + name(*o.specific_name));
  if (o.external_name) add("external_name=" + *o.external_name);
  if (o.external) add("external");
  if (o.result_sets != 0) add("result_sets=" + std::to_string(o.result_sets));
  if (o.commit_on_return) add("commit_on_return");
  if (o.program_type_sub) add("sub");
  if (o.returns_null_on_null_input) add("null_on_null");
  if (o.no_external_action) add("no_external_action");
  if (o.not_fenced) add("not_fenced");
  if (o.allow_parallel) add("parallel");
  if (o.final_call) add("final_call");
  if (o.scratchpad) add("scratchpad=" + std::to_string(*o.scratchpad));
  if (o.dbinfo) add("dbinfo");
  if (o.new_savepoint_level) add("new_savepoint_level");
  if (o.default_special_registers) add("default_special_registers");
  if (!o.set_options.empty()) add(set_options(o.set_options));
  for (const std::string& noted : o.noted_options) add("noted{" + noted + "}");
  return out;
}

std::string print(const RoutineDefinition& d) {
  std::string out = std::string(d.is_function ? "function " : "procedure ") + name(d.name);
  if (d.or_replace) out += " or_replace";
  if (!d.parameters.empty()) {
    out += " (";
    for (std::size_t i = 0; i < d.parameters.size(); ++i) out += (i ? ", " : "") + parameter(d.parameters[i]);
    out += ")";
  }
  out += returns_clause(d.returns);
  // The brackets appear only when at least one option differs from its initial value.
  if (std::string options = print(d.options); !options.empty()) out += " [" + options + "]";
  // The statement is dereferenced for its kind, so an SQL body must hold one. A sourced function
  // shows its parameter types only if a list was given: an empty list prints "()", an absent one
  // nothing.
  if (const auto* s = std::get_if<body::Sql>(&d.body)) out += " body=" + pl_kind(*s->statement) + "{" + d.body_text + "}";
  else if (const auto* f = std::get_if<body::Sourced>(&d.body))
    out += " source=" + name(f->function) + (f->parameter_types ? types(*f->parameter_types) : "");
  else
    out += " body=external";
  return out;
}

std::string print(const TriggerDefinition& t) {
  static const char* timings[] = {"before", "after", "instead_of"};
  std::string out = name(t.name) + " " + timings[static_cast<int>(t.timing)];
  // Events keep their order and are joined by "or": an insert and an update of A and B give "
  // insert or update of A,B".
  for (std::size_t e = 0; e < t.events.size(); ++e) {
    const TriggerEvent& event = t.events[e];
    if (e) out += " or";
    if (std::holds_alternative<trigger_event::OnInsert>(event)) out += " insert";
    else if (std::holds_alternative<trigger_event::OnDelete>(event)) out += " delete";
    else {
      out += " update";
      // The two tests above leave only the update alternative, which std::get relies on. Without
      // columns the word "update" stands alone.
      const auto& columns = std::get<trigger_event::OnUpdate>(event).columns;
      for (std::size_t i = 0; i < columns.size(); ++i) out += (i ? "," : " of ") + name_text(columns[i]);
    }
  }
  out += " on " + name(t.table);
  const TransitionNames& r = t.referencing;
  // Checked first so that a trigger without transition names does not print empty parentheses.
  if (r.old_row || r.new_row || r.old_table || r.new_table) {
    out += " referencing(";
    auto slot = [&](const char* label, const std::optional<Name>& n) {
      // The last character tells whether this is the first name printed: after "(" no comma is
      // needed, whichever of the four slots comes first.
      if (n) out += std::string(out.back() == '(' ? "" : ",") + label + "=" + name_text(*n);
    };
    slot("old_row", r.old_row);
    slot("new_row", r.new_row);
    slot("old_table", r.old_table);
    slot("new_table", r.new_table);
    out += ")";
  }
  out += t.granularity == TriggerGranularity::ForEachRow ? " row" : " statement";
  if (t.mode) out += *t.mode == TriggerMode::Db2Row ? " db2row" : " db2sql";
  if (!t.options.empty()) out += " " + set_options(t.options);
  if (t.condition) out += " when " + print(t.condition->expr) + "{" + t.condition->text + "}";
  out += " action=" + pl_kind(*t.action) + "{" + t.action_text + "}";
  if (t.or_replace) out += " or_replace";
  return out;
}

std::optional<std::string> print_routine_statement(const Statement& s) {
  if (const auto* r = std::get_if<Box<stmt::CreateRoutine>>(&s.node)) return "CreateRoutine " + print((*r)->definition);
  if (const auto* t = std::get_if<Box<stmt::CreateTrigger>>(&s.node)) return "CreateTrigger " + print((*t)->definition);
  // An empty result rather than a text lets the caller tell that the statement is of another kind.
  return std::nullopt;
}

} // namespace sqltest
