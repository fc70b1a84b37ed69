// Every production of the SQL grammar, under its final name. Internal to the sql module.
#pragma once

#include <type_traits>
#include <utility>
#include <variant>

#include "sql/parse/parser.hpp"
#include "sql/tree/query.hpp"
#include "sql/tree/statement.hpp"

namespace sql {

// A name with an optional qualifier: with SQL naming only "." separates the parts; with system
// naming "." or "/", the first separator deciding. A third part is the too-many-parts error.
Parsed<QualifiedName> parse_qualified_name(Parser& p);
// The same, read into `name` where it is kept.
Parsed<void> parse_qualified_name_into(Parser& p, QualifiedName& name);

// A T made from `args` in the caller's slot and read there by `fill(value)`, so that nothing of
// it is moved on the way out; the error of `fill` otherwise.
template <class T, class Fill, class... Args>
Parsed<T> read_in_place(Fill&& fill, Args&&... args) {
  Parsed<T> made(std::in_place, std::forward<Args>(args)...);
  if (auto ok = fill(*made); !ok) made = std::unexpected(std::move(ok.error()));
  return made;
}

// A statement of kind Record built in the caller's slot: `fill(p, record)` reads the statement
// into the record where it is kept. The empty record is made there, not moved there.
template <class Record, class Fill>
Parsed<Statement> statement_in_place(Parser& p, Fill&& fill) {
  return read_in_place<Statement>([&](Statement& s) { return fill(p, std::get<Record>(s.node)); },
                                  std::in_place_type<Record>);
}

// Queries.
Parsed<Query> parse_query(Parser& p);
// The same, read into `query` where it is kept: a fresh query whose body holds an empty
// subselect, which a SELECT fills where it lies.
Parsed<void> parse_query_into(Parser& p, Query& query);
Parsed<Query> parse_nested_query(Parser& p);
// A body holding an empty subselect, the form nearly every query primary takes.
QueryBody empty_subselect_body();
// The operands of UNION and EXCEPT: primaries joined by INTERSECT, grouped to the left. Read
// into `body`, an empty subselect body, which is filled or replaced.
Parsed<void> parse_intersect_term_into(Parser& p, QueryBody& body);
// A subselect, VALUES, or a parenthesised fullselect, read into `body` as above.
Parsed<void> parse_query_primary_into(Parser& p, QueryBody& body);
// DISTINCT (false), ALL (true, or expected "DISTINCT or a query" when refused), or nothing (false).
Parsed<bool> parse_set_quantifier(Parser& p, bool refuse_all);
Parsed<SelectItem> parse_select_item(Parser& p);
// The same, read into `item` where it is kept.
Parsed<void> select_item_into(Parser& p, SelectItem& item);
// One row of VALUES: a parenthesised list of values, or one value.
Parsed<std::vector<Expr>> parse_values_row(Parser& p);
// The same, its values appended to `row` (an empty row where it is kept).
Parsed<void> read_values_row(Parser& p, std::vector<Expr>& row);
// One element of GROUP BY, and the parenthesised list of ROLLUP, CUBE and GROUPING SETS.
Parsed<Expr> parse_grouping_element(Parser& p);
Parsed<std::vector<Expr>> parse_grouping_list(Parser& p);

// FROM: a table reference with its joins, one without, and an optional correlation name.
Parsed<TableRef> parse_table_ref(Parser& p);
// The same, read into `ref`, which holds an empty table: a table name is read where it lies,
// anything else replaces it.
Parsed<void> parse_table_ref_into(Parser& p, TableRef& ref);
Parsed<TableRef> parse_table_primary(Parser& p);
Parsed<std::optional<Name>> parse_alias(Parser& p);
// The same, into `alias`, which is empty and is left so when no correlation name follows.
Parsed<void> parse_alias_into(Parser& p, std::optional<Name>& alias);
// JSON_TABLE and XMLTABLE, with the parser on their word.
Parsed<TableRef> parse_json_table(Parser& p);
Parsed<TableRef> parse_xml_table(Parser& p);

// Clauses that several statements share.
// WITH and an isolation level, the lock clause and the concurrent-access clauses; none without
// a level. Never fails: unsupported clauses become the pending error, SKIP LOCKED DATA the flag.
std::optional<IsolationLevel> parse_isolation_clause(Parser& p);
// The WHERE of UPDATE and DELETE.
Parsed<UpdateWhere> parse_update_where(Parser& p);
// The same, read into `where` where it is kept.
Parsed<void> parse_update_where(Parser& p, UpdateWhere& where);
// A number, "?" or a host variable, as an Expr; else expected "a row count".
Parsed<Expr> parse_row_count(Parser& p);
// The same, made straight into `count` (replacing what it held).
Parsed<void> read_row_count(Parser& p, std::optional<Expr>& count);
// A string of exactly one character; else expected "a one-character string".
Parsed<std::string> parse_one_char_string(Parser& p);
Parsed<CorrelationClause> parse_correlation_clause(Parser& p);
// An unqualified object name made from a fixed text, upper-cased.
QualifiedName unqualified_name(std::string_view text);
// One SET assignment: a column or a parenthesised column list, "=" and the value.
Parsed<Assignment> parse_assignment(Parser& p);
// The same, read into `assignment` (a fresh one) where it is kept.
Parsed<void> parse_assignment_into(Parser& p, Assignment& assignment);

// Search conditions: OR, AND, NOT and the predicates, down to the additive level.
Parsed<Expr> parse_search_condition(Parser& p);
Parsed<Expr> parse_and_condition(Parser& p);
Parsed<Expr> parse_predicate(Parser& p);
Parsed<Expr> parse_guarded_condition(Parser& p);
Parsed<ExprWithText> parse_condition_with_text(Parser& p);
Parsed<Expr> parse_additive(Parser& p);
// A constant or a plain name at the position that nothing after it continues, up to the level
// named: such an operand makes the same leaf through every precedence level, so the levels are
// passed over. `parse_lone_operand` reads the operand that `lone_operand_at` found.
enum class OperandLevel : std::uint8_t { additive, condition };
bool lone_operand_at(const Parser& p, OperandLevel level);
Parsed<Expr> parse_lone_operand(Parser& p);

// Value expressions below the additive level.
Parsed<Expr> parse_multiplicative(Parser& p);
Parsed<Expr> parse_unary(Parser& p);
Parsed<Expr> parse_identifier_primary(Parser& p);
Parsed<Expr> parse_word_primary(Parser& p);
Parsed<Expr> parse_array_constructor(Parser& p);
// The call of the function `name`, with the parser on its "(".
Parsed<Expr> parse_function_call(Parser& p, std::string name);
// The functions with a grammar of their own, each with the parser after its "(" and reading up
// to and including its ")".
Parsed<Expr> parse_json_object(Parser& p);
Parsed<Expr> parse_json_array(Parser& p);
Parsed<Expr> parse_json_value(Parser& p);
Parsed<Expr> parse_json_query(Parser& p);
Parsed<Expr> parse_json_exists(Parser& p);
Parsed<Expr> parse_json_arrayagg(Parser& p);
Parsed<Expr> parse_json_objectagg(Parser& p);
Parsed<Expr> parse_xmlparse(Parser& p);
Parsed<Expr> parse_xmlserialize(Parser& p);
// The context item (with its FORMAT, written as option "in") and the path of an SQL/JSON query
// function or JSON_TABLE; PASSING after the path is refused.
Parsed<std::vector<Expr>> parse_json_context_and_path(Parser& p, FunctionOptions& options);
// The ON EMPTY and ON ERROR behaviours (options "empty" and "error"), answering the ON EMPTY and
// the ON ERROR default in that order, each NULL unless a DEFAULT expression gave it.
Parsed<std::pair<Expr, Expr>> parse_json_behaviours(Parser& p, FunctionOptions& options);
// What may follow the ")" of a call: WITHIN GROUP, null treatment and OVER. Without any of
// them the call itself.
Parsed<Expr> parse_call_suffix(Parser& p, expr::FunctionCall call, std::optional<ListaggOverflow> overflow);
// The ON OVERFLOW clause of LISTAGG before the ")" of its call; none for every other name.
Parsed<std::optional<ListaggOverflow>> parse_listagg_overflow(Parser& p, std::string_view name);
// ARRAY_AGG's ORDER BY up to and including the ")" of the call.
Parsed<Expr> parse_array_agg_ordering(Parser& p, expr::FunctionCall call);
// One key of an ordering: an expression with ASC or DESC, or ORDER OF a table designator.
Parsed<SortKey> parse_sort_key(Parser& p);
// One key or more, separated by ",".
Parsed<std::vector<SortKey>> parse_sort_list(Parser& p);
// One bound of a ROWS or RANGE frame.
Parsed<FrameBound> parse_frame_bound(Parser& p);
// A special register, with the parser on its first word.
Parsed<Expr> parse_special_register(Parser& p);
// The optional "(" precision ")" after a TIMESTAMP register: 6 without one, else 0 to 12.
Parsed<std::uint8_t> parse_timestamp_precision(Parser& p);
// Data types. A built-in type with its attributes (national types take none):
Parsed<DataType> parse_data_type(Parser& p);
// The target of CAST and the type of a column: a built-in type or the name of a distinct type.
Parsed<DataType> parse_type_or_distinct_type(Parser& p);
// The same two, read into `type` (whose form is replaced) where it is kept.
Parsed<void> read_data_type(Parser& p, DataType& type);
Parsed<void> read_type_or_distinct_type(Parser& p, DataType& type);
// The attributes after a built-in type's sizes: CCSID, FOR BIT DATA, INLINE LENGTH (LOBs) and
// the rest, in any order, into `type`.
Parsed<void> read_type_attributes(Parser& p, BuiltinType& type);
// The optional "(" n [K|M|G] ")" after a LOB type word: 1048576 without one, else 1 to 2G
// (exactly 2G is stored as 2147483647).
Parsed<std::uint32_t> parse_lob_length(Parser& p);
// A Number of decimal digits, with an optional "+", that fits in 64 bits; else expected "an integer".
Parsed<std::uint64_t> parse_unsigned_integer(Parser& p);

// The words that never begin a primary.
bool is_reserved_word(std::string_view word);

// One argument of a call of a procedure, a table function or a function: NAME => value gives
// the call "=>NAME" of the value.
Parsed<Expr> parse_routine_argument(Parser& p);

// The values that stand for a clause in the calls the productions build: a string constant,
// NULL, and the call `function` of one argument (a named argument is the call "=>NAME").
inline Expr string_literal(std::string value) { return Expr(expr::Literal{LiteralKind::String, false, std::move(value)}); }
inline Expr null_literal() { return Expr(expr::Literal{LiteralKind::Null, false, std::nullopt}); }
inline Expr one_argument_call(std::string function, Expr argument) {
  std::vector<Expr> arguments;
  arguments.push_back(std::move(argument));
  return Expr(expr::FunctionCall{std::move(function), std::move(arguments), false, false});
}

// Option-encoded calls: Call(name, ['options', null or Cast(null, returning), arguments...]).
Expr build_option_call(std::string name, const FunctionOptions& options, std::optional<DataType> returning,
                       std::vector<Expr> arguments);
// FORMAT JSON, FORMAT BSON, or the format the expression's function gives.
JsonFormat json_format_of(Parser& p, const Expr& expression);

// The statements, each called with the parser on its first word.
Parsed<Statement> parse_insert(Parser& p);
Parsed<Statement> parse_update(Parser& p);
Parsed<Statement> parse_delete(Parser& p);
Parsed<Statement> parse_merge(Parser& p);
Parsed<Statement> parse_create(Parser& p);
// After CREATE [OR REPLACE] FUNCTION or PROCEDURE and the routine's name; `create` is the
// position of the word CREATE.
Parsed<Statement> parse_routine_definition(Parser& p, bool function, bool or_replace, QualifiedName name,
                                           std::size_t create);
// After CREATE [OR REPLACE] TRIGGER.
Parsed<Statement> parse_create_trigger(Parser& p, bool or_replace);
Parsed<Statement> parse_alter(Parser& p);
Parsed<Statement> parse_drop(Parser& p);
// Whether the parser is on SPECIFIC, ROUTINE, FUNCTION or PROCEDURE: a routine designator starts.
bool at_routine_designator(const Parser& p);
// A routine designator, with the parser on SPECIFIC, ROUTINE, FUNCTION or PROCEDURE. Where
// `if_exists` is given (DROP), IF EXISTS may follow the kind of routine, and it tells whether it did.
Parsed<RoutineDesignator> parse_routine_designator(Parser& p, bool* if_exists = nullptr);
// Its start alone, [SPECIFIC] ROUTINE, FUNCTION or PROCEDURE and the name: a "(" after the name
// is left to the caller.
Parsed<RoutineDesignator> parse_routine_kind_and_name(Parser& p, bool* if_exists = nullptr);
// The data types of a routine's parameters, with the parser after "(": up to and with the ")".
Parsed<std::vector<DataType>> parse_parameter_types(Parser& p);
// RESTRICT gives false; CASCADE or nothing gives true.
bool accept_cascade_or_restrict(Parser& p);
Parsed<Statement> parse_comment_or_label(Parser& p, bool comment);
Parsed<Statement> parse_rename(Parser& p);
Parsed<Statement> parse_truncate(Parser& p);
Parsed<Statement> parse_declare(Parser& p);
Parsed<Statement> parse_open(Parser& p);
Parsed<Statement> parse_fetch(Parser& p);
Parsed<Statement> parse_call(Parser& p);
Parsed<SignalStatement> parse_signal(Parser& p);
Parsed<Statement> parse_set(Parser& p);
Parsed<Statement> parse_grant_or_revoke(Parser& p, bool revoke);

// The forms of SET: RESULT SETS (on RESULT), the rounding mode (after CURRENT DECFLOAT ROUNDING
// MODE), the isolation level (after TRANSACTION ISOLATION LEVEL), one element of a path, and the
// assignment of variables (after SET; none, reading nothing, where no assignment starts).
Parsed<Statement> parse_set_result_sets(Parser& p);
Parsed<Statement> parse_rounding_mode(Parser& p);
Parsed<Statement> parse_isolation_level(Parser& p);
Parsed<PathElement> parse_path_element(Parser& p);
Parsed<std::optional<Statement>> parse_set_assignment(Parser& p);

// RELEASE [TO] SAVEPOINT, with the parser on RELEASE.
Parsed<Statement> parse_release_savepoint(Parser& p);
// The rest of ROLLBACK [WORK] TO SAVEPOINT, with the parser after TO.
Parsed<Statement> parse_rollback_to_savepoint(Parser& p);

// SQL PL, the statements of routine and trigger bodies.
// One statement with its optional label, leaving the parser on the token after it; never
// consumes the ";" that ends a statement of a list.
Parsed<pl::PlStatement> parse_pl_statement(Parser& p);
// The same under the nesting guard; the routine and trigger definitions read their bodies here.
Parsed<pl::PlStatement> parse_pl_statement_nested(Parser& p);
// The statements of IF, ELSEIF, ELSE, CASE and the loops, each ended by ";", up to END, ELSE,
// WHEN, UNTIL or ELSEIF (not consumed).
Parsed<pl::StatementList> parse_statement_list(Parser& p);
// An optional label after END, END LOOP, END WHILE, END REPEAT and END FOR, dropped.
void skip_end_label(Parser& p);
// "(" followed by WITH, SELECT or VALUES; consumes nothing.
bool at_parenthesized_query(const Parser& p);
// With the parser on BEGIN, IF or FOR.
Parsed<pl::Compound> parse_compound(Parser& p);
Parsed<pl::If> parse_if(Parser& p);
Parsed<pl::For> parse_for(Parser& p);
// Whether a cursor's attributes or CURSOR follow a cursor's name: NO, SCROLL, CURSOR, DYNAMIC,
// SENSITIVE, ASENSITIVE or INSENSITIVE.
bool at_cursor_attribute(const Parser& p);
// One condition of a handler declaration.
Parsed<ConditionValue> parse_condition_value(Parser& p);

// An ordinary SQL statement of a body, up to ";" or `terminator` ("DO" after a FOR query, ")"
// for a parenthesised query), which is not consumed; a query's INTO clause is cut out.
Parsed<EmbeddedStatement> parse_embedded_statement(Parser& p, std::string_view terminator);
// An assignment target, name or name.name, and a list of them separated by ",".
Parsed<Name> parse_target(Parser& p);
Parsed<std::vector<Name>> parse_target_list(Parser& p);
// With the parser on SET: whether an SQL PL assignment follows; consumes nothing.
bool is_assignment(const Parser& p);
// The assignments after SET.
Parsed<std::vector<pl::Assignment>> parse_assignments(Parser& p);
// Expressions with their texts, separated by ",".
Parsed<std::vector<ExprWithText>> parse_expression_list(Parser& p);
// With the parser on GET, CALL, OPEN, FETCH, CLOSE, PREPARE or EXECUTE (EXECUTE IMMEDIATE too).
Parsed<pl::GetDiagnostics> parse_get_diagnostics(Parser& p);
Parsed<pl::PlStatementKind> parse_pl_call(Parser& p);
Parsed<pl::PlStatementKind> parse_pl_open(Parser& p);
Parsed<pl::PlStatementKind> parse_pl_fetch(Parser& p);
Parsed<pl::PlStatementKind> parse_pl_close(Parser& p);
Parsed<pl::PlStatementKind> parse_pl_prepare(Parser& p);
// With the parser on ASSOCIATE or ALLOCATE: the result set statements.
Parsed<pl::PlStatementKind> parse_pl_associate(Parser& p);
Parsed<pl::PlStatementKind> parse_pl_allocate(Parser& p);
Parsed<pl::PlStatementKind> parse_pl_execute(Parser& p);

} // namespace sql
