// CREATE TRIGGER after the word TRIGGER: timing, events, subject table, REFERENCING, the options,
// WHEN and the triggered SQL PL statement.
#include "sql/parse/productions.hpp"
#include "sql/parse/routine_parts.hpp"

namespace sql {

namespace {

// NO CASCADE BEFORE and plain BEFORE give the same timing, so the tree does not keep which of them
// was written. An error here leaves the trigger without a timing, which has no default.
Parsed<TriggerTiming> parse_timing(Parser& p) {
  if (accept_keywords(p, "NO", "CASCADE", "BEFORE") || accept_keyword(p, "BEFORE")) return TriggerTiming::Before;
  if (accept_keyword(p, "AFTER")) return TriggerTiming::After;
  if (accept_keywords(p, "INSTEAD", "OF")) return TriggerTiming::InsteadOf;
  return std::unexpected(p.expected("BEFORE, AFTER or INSTEAD OF"));
}

Parsed<TriggerEvent> parse_event(Parser& p) {
  if (accept_keyword(p, "INSERT")) return trigger_event::OnInsert{};
  if (accept_keyword(p, "DELETE")) return trigger_event::OnDelete{};
  if (!accept_keyword(p, "UPDATE")) return std::unexpected(p.expected("INSERT, DELETE or UPDATE"));
  // An empty column list stands for UPDATE without OF, that is, an update of whatever column.
  // After OF at least one name must come: UPDATE OF A, B gives the columns A and B, while a comma
  // with no name behind it fails.
  trigger_event::OnUpdate update;
  if (accept_keyword(p, "OF")) {
    do {
      auto column = expect_name(p);
      if (!column) return std::unexpected(std::move(column.error()));
      update.columns.push_back(std::move(*column));
    } while (accept_punct(p, ','));
  }
  return update;
}

// The events joined by OR (INSERT OR UPDATE OF A OR DELETE); each kind may be named once.
Parsed<std::vector<TriggerEvent>> parse_events(Parser& p) {
  std::vector<TriggerEvent> events;
  do {
    // Kept so that a repeated event can be reported at its own first word; by the time the
    // repetition is known, the parser already stands behind the event and its columns.
    const std::size_t at = p.position;
    auto event = parse_event(p);
    if (!event) return std::unexpected(std::move(event.error()));
    // Only the alternative held by the variant is compared, not the columns, so UPDATE OF A OR
    // UPDATE OF B is refused just as INSERT OR INSERT is.
    for (const TriggerEvent& named : events)
      if (named.index() == event->index()) {
        p.position = at;
        return std::unexpected(p.expected("an event not named before"));
      }
    events.push_back(std::move(*event));
  } while (accept_keyword(p, "OR"));
  return events;
}

// What stands between REFERENCING and WHEN. Without FOR EACH the trigger is a row trigger; `mode`
// stays empty when no MODE was written, so the definition can tell that from a written one.
struct TriggerOptions {
  TriggerGranularity granularity = TriggerGranularity::ForEachRow;
  std::optional<TriggerMode> mode;
  std::vector<SetOption> options;
};

// The options in any order, a later one replacing an earlier one.
Parsed<void> parse_trigger_options(Parser& p, TriggerOptions& o) {
  // The first words that begin no option end the loop without an error, and the caller goes on
  // with WHEN or the triggered statement. SET counts as an option only together with OPTION, so a
  // body that begins with an assignment, such as SET N.A = 1, is left for the caller.
  while (true) {
    if (accept_keywords(p, "FOR", "EACH", "ROW")) o.granularity = TriggerGranularity::ForEachRow;
    else if (accept_keywords(p, "FOR", "EACH", "STATEMENT")) o.granularity = TriggerGranularity::ForEachStatement;
    else if (accept_keywords(p, "MODE", "DB2ROW")) o.mode = TriggerMode::Db2Row;
    else if (accept_keywords(p, "MODE", "DB2SQL")) o.mode = TriggerMode::Db2Sql;
    else if (accept_keywords(p, "NOT", "SECURED")) {
      // Accepted; nothing is kept.
    } else if (at_keyword(p, "SECURED"))
      return std::unexpected(not_supported("SECURED triggers (row and column access control)"));
    else if (accept_keywords(p, "SET", "OPTION")) {
      if (auto ok = parse_set_options(p, o.options); !ok) return ok;
    } else
      return {};
  }
}

} // namespace

// Called with the parser after REFERENCING. Each pass picks the field to fill, then reads the
// optional AS and the name in one shared place. `names` should come in empty, because a field that
// already holds a name counts as a duplicate.
Parsed<void> parse_transition_names(Parser& p, TransitionNames& names) {
  bool any = false;
  while (true) {
    std::optional<Name>* slot = nullptr;
    if (accept_keyword(p, "OLD")) {
      // TABLE is tried first, so OLD TABLE X names the transition table, while OLD ROW X and OLD X
      // both name the row. A row's name directly after OLD can therefore not be the bare word
      // TABLE.
      if (accept_keyword(p, "TABLE")) slot = &names.old_table;
      else {
        accept_keyword(p, "ROW");
        slot = &names.old_row;
      }
    } else if (accept_keyword(p, "NEW")) {
      if (accept_keyword(p, "TABLE")) slot = &names.new_table;
      else {
        accept_keyword(p, "ROW");
        slot = &names.new_row;
      }
    } else if (accept_keyword(p, "OLD_TABLE")) {
      slot = &names.old_table;
    } else if (accept_keyword(p, "NEW_TABLE")) {
      slot = &names.new_table;
    } else {
      break;
    }
    accept_keyword(p, "AS");
    auto name = expect_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    // The check is by field, not by spelling: OLD AS O OLD ROW AS P fails because both reach
    // `old_row`, and OLD_TABLE after OLD TABLE fails likewise.
    if (*slot)
      return std::unexpected(
          SqlError::sql_state(-104, "42601", name->text + " is the second name of the same kind in REFERENCING"));
    *slot = std::move(*name);
    any = true;
  }
  if (!any) return std::unexpected(p.expected("OLD, NEW, OLD TABLE or NEW TABLE"));
  return {};
}

// Reads the clauses in their fixed order, with the parser on the trigger's name, and builds the
// definition only once all of them have succeeded.
Parsed<Statement> parse_create_trigger(Parser& p, bool or_replace) {
  auto name = parse_qualified_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  auto timing = parse_timing(p);
  if (!timing) return std::unexpected(std::move(timing.error()));
  auto events = parse_events(p);
  if (!events) return std::unexpected(std::move(events.error()));
  if (auto ok = expect_keyword(p, "ON"); !ok) return std::unexpected(std::move(ok.error()));
  auto table = parse_qualified_name(p);
  if (!table) return std::unexpected(std::move(table.error()));
  TransitionNames referencing;
  if (accept_keyword(p, "REFERENCING"))
    if (auto ok = parse_transition_names(p, referencing); !ok) return std::unexpected(std::move(ok.error()));
  TriggerOptions options;
  if (auto ok = parse_trigger_options(p, options); !ok) return std::unexpected(std::move(ok.error()));
  std::optional<ExprWithText> condition;
  if (accept_keyword(p, "WHEN")) {
    if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
    auto read = parse_condition_with_text(p);
    if (!read) return std::unexpected(std::move(read.error()));
    condition = std::move(*read);
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  }
  // Tested before the statement parser runs, so that a missing body is reported as such.
  if (at_end_of_statement(p) || at_punct(p, ';')) return std::unexpected(p.expected("the triggered statement"));
  // The body is kept twice, as a tree and as source text. The start must be noted before the body
  // is read, and the text taken before the parser moves on.
  const std::size_t action_start = p.position;
  auto action = parse_pl_statement_nested(p);
  if (!action) return std::unexpected(std::move(action.error()));
  std::string action_text = p.text_since(action_start);
  // The semicolon is only looked at, not consumed; it stays for the caller.
  if (!at_end_of_statement(p) && !at_punct(p, ';')) return std::unexpected(p.expected("end of statement"));
  // The values are matched to the members by position, so a change to the order of
  // TriggerDefinition's members has to be repeated here.
  TriggerDefinition definition{std::move(*name),
                               *timing,
                               std::move(*events),
                               std::move(*table),
                               std::move(referencing),
                               options.granularity,
                               options.mode,
                               std::move(options.options),
                               std::move(condition),
                               Box<pl::PlStatement>(std::move(*action)),
                               std::move(action_text),
                               or_replace};
  return Statement{Box<stmt::CreateTrigger>(stmt::CreateTrigger{std::move(definition)})};
}

} // namespace sql
