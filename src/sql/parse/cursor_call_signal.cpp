// OPEN and FETCH of a cursor, CALL of a procedure, SIGNAL and RESIGNAL.
#include <utility>

#include "sql/parse/productions.hpp"

namespace sql {

namespace {

// Turns the tokens of a cursor, call or signal statement into one record, reading left to right.
// Each parse function checks its opening keyword, collects the parts and returns at the first
// failure, so a half-filled record is dropped and not handed out. OPEN, FETCH and CALL wrap their
// record in a Statement with make, while parse_signal returns a bare SignalStatement. OPEN and
// FETCH share value_list for the expressions after USING and INTO.
template <class Record>
Statement make(Record record) {
  return Statement{StatementNode(std::move(record))};
}

// One or more guarded search conditions separated by ",".
Parsed<std::vector<Expr>> value_list(Parser& p) {
  std::vector<Expr> values;
  // The body runs before the first comma test, so at least one condition is read, and a comma
  // commits the list to another one.
  do {
    auto value = parse_guarded_condition(p);
    if (!value) return std::unexpected(std::move(value.error()));
    values.push_back(std::move(*value));
  } while (accept_punct(p, ','));
  return values;
}

// Five digits or upper-case letters, not beginning with "00".
bool raisable_sqlstate(std::string_view s) {
  // Class "00" means successful completion, so it cannot be signalled. "75001" passes; "00001",
  // "7500" and "7500a" do not.
  if (s.size() != 5 || s.starts_with("00")) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

} // namespace

Parsed<Statement> parse_open(Parser& p) {
  if (auto ok = expect_keyword(p, "OPEN"); !ok) return std::unexpected(std::move(ok.error()));
  auto cursor = expect_name(p);
  if (!cursor) return std::unexpected(std::move(cursor.error()));
  stmt::Open open{std::move(*cursor), {}};
  if (accept_keyword(p, "USING")) {
    // Tested before value_list, which would otherwise be given DESCRIPTOR as the start of an
    // expression.
    if (accept_keyword(p, "DESCRIPTOR")) return std::unexpected(not_supported("OPEN USING DESCRIPTOR"));
    auto values = value_list(p);
    if (!values) return std::unexpected(std::move(values.error()));
    open.using_values = std::move(*values);
  }
  return make(std::move(open));
}

Parsed<Statement> parse_fetch(Parser& p) {
  if (auto ok = expect_keyword(p, "FETCH"); !ok) return std::unexpected(std::move(ok.error()));
  FetchOrientation orientation;
  static constexpr std::pair<std::string_view, FetchKind> kPlain[] = {
      {"NEXT", FetchKind::Next},     {"PRIOR", FetchKind::Prior}, {"PREVIOUS", FetchKind::Prior},
      {"FIRST", FetchKind::First},   {"LAST", FetchKind::Last},   {"BEFORE", FetchKind::Before},
      {"AFTER", FetchKind::After},   {"CURRENT", FetchKind::Current}};
  bool taken = false;
  // Once a word is taken the flag stops further matches, so a later word from the table is left in
  // place for the cursor name. With no word the kind keeps the default that FetchOrientation gives
  // it.
  for (auto [word, kind] : kPlain)
    if (!taken && accept_keyword(p, word)) {
      orientation.kind = kind;
      taken = true;
    }
  // The word is only looked at here because the next line still needs it to choose the kind; skip
  // then takes it. An offset must follow: RELATIVE 3 gives kind Relative with the expression 3 as
  // its offset.
  if (!taken && (at_keyword(p, "RELATIVE") || at_keyword(p, "ABSOLUTE"))) {
    orientation.kind = at_keyword(p, "RELATIVE") ? FetchKind::Relative : FetchKind::Absolute;
    skip(p);
    auto offset = parse_guarded_condition(p);
    if (!offset) return std::unexpected(std::move(offset.error()));
    orientation.offset = std::move(*offset);
  }
  // Optional and not recorded: FETCH NEXT FROM C1 and FETCH NEXT C1 give the same record.
  accept_keyword(p, "FROM");
  auto cursor = expect_name(p);
  if (!cursor) return std::unexpected(std::move(cursor.error()));
  stmt::Fetch fetch{std::move(orientation), std::move(*cursor), {}};
  if (accept_keyword(p, "INTO")) {
    if (accept_keyword(p, "DESCRIPTOR")) return std::unexpected(not_supported("FETCH INTO DESCRIPTOR"));
    auto targets = value_list(p);
    if (!targets) return std::unexpected(std::move(targets.error()));
    fetch.into = std::move(*targets);
  }
  return make(std::move(fetch));
}

Parsed<Statement> parse_call(Parser& p) {
  if (auto ok = expect_keyword(p, "CALL"); !ok) return std::unexpected(std::move(ok.error()));
  auto procedure = parse_qualified_name(p);
  if (!procedure) return std::unexpected(std::move(procedure.error()));
  stmt::CallProcedure call{std::move(*procedure), {}};
  // CALL P and CALL P() both skip the loop and leave the argument list empty. The second test also
  // takes the closing parenthesis, so the loop is entered only when something stands between the
  // two.
  if (accept_punct(p, '(') && !accept_punct(p, ')')) {
    for (;;) {
      auto argument = parse_routine_argument(p);
      if (!argument) return std::unexpected(std::move(argument.error()));
      call.args.push_back(std::move(*argument));
      if (accept_punct(p, ')')) break;
      if (!accept_punct(p, ',')) return std::unexpected(p.expected(","));
    }
  }
  return make(std::move(call));
}

Parsed<SignalStatement> parse_signal(Parser& p) {
  SignalStatement signal;
  // RESIGNAL may stand alone and then ends with neither condition nor message; SIGNAL must name a
  // condition, which the last branch of the chain below enforces.
  if (accept_keyword(p, "RESIGNAL")) {
    signal.resignal = true;
  } else if (auto ok = expect_keyword(p, "SIGNAL"); !ok) {
    return std::unexpected(std::move(ok.error()));
  }
  const Token& t = current_token(p);
  if (t.is_word("SQLSTATE")) {
    skip(p);
    accept_keyword(p, "VALUE");
    const Token& value = current_token(p);
    if (value.kind == TokenKind::StringLiteral) {
      // A literal can be checked while parsing. Any other expression has no value yet, so the
      // branch below stores it unchecked as a SignalSqlStateValue.
      if (!raisable_sqlstate(value.text))
        return std::unexpected(SqlError::sql_state(-435, "428B3", "SQLSTATE " + std::string(value.text) + " is not one a SIGNAL may raise"));
      signal.condition = SignalSqlState{std::string(value.text)};
      skip(p);
    } else {
      auto expression = parse_condition_with_text(p);
      if (!expression) return std::unexpected(std::move(expression.error()));
      signal.condition = SignalSqlStateValue{std::move(*expression)};
    }
  } else if (t.is_name() && !t.is_word("SET")) {
    // SET is kept out of this branch so that RESIGNAL SET MESSAGE_TEXT = ... reaches the message
    // clause and SET is not read as a condition name.
    auto name = expect_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    signal.condition = SignalConditionName{std::move(*name)};
  } else if (!signal.resignal) {
    return std::unexpected(p.expected("SQLSTATE or a condition name"));
  }
  // The message comes either in parentheses or after SET MESSAGE_TEXT =, not both; both forms fill
  // the same field.
  if (accept_punct(p, '(')) {
    auto message = parse_condition_with_text(p);
    if (!message) return std::unexpected(std::move(message.error()));
    signal.message = std::move(*message);
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  } else if (accept_keyword(p, "SET")) {
    if (auto ok = expect_keyword(p, "MESSAGE_TEXT"); !ok) return std::unexpected(std::move(ok.error()));
    if (auto ok = expect_punct(p, '='); !ok) return std::unexpected(std::move(ok.error()));
    auto message = parse_condition_with_text(p);
    if (!message) return std::unexpected(std::move(message.error()));
    signal.message = std::move(*message);
  }
  return signal;
}

} // namespace sql
