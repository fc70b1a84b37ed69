// SQL PL: the statements of routine and trigger bodies. A body is one PlStatement; a body of
// several statements is a compound statement. Every node owns its parts; copies are deep.
// Included at the end of statement.hpp, so that any unit that holds a Statement (a routine or a
// trigger with its body) sees the complete records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sql/tree/data_type.hpp"
#include "sql/tree/expr.hpp"
#include "sql/tree/name.hpp"
#include "sql/tree/statement.hpp"
#include "support/box.hpp"

namespace sql {

// An ordinary SQL statement inside a body: the statement-level tree of its text, the text that
// was parsed (with a SELECT INTO's INTO clause cut out) and the targets of that INTO clause.
struct EmbeddedStatement {
  Box<Statement> statement;
  std::string text;
  std::vector<Name> into;
  bool operator==(const EmbeddedStatement&) const = default;
};

// One condition of a handler declaration.
namespace condition {
struct SqlException {
  bool operator==(const SqlException&) const = default;
};
struct SqlWarning {
  bool operator==(const SqlWarning&) const = default;
};
struct NotFound {
  bool operator==(const NotFound&) const = default;
};
struct SqlState {
  std::string text; // the string constant's text, without its apostrophes
  bool operator==(const SqlState&) const = default;
};
struct Condition {
  Name name;
  bool operator==(const Condition&) const = default;
};
} // namespace condition
using ConditionValue = std::variant<condition::SqlException, condition::SqlWarning, condition::NotFound,
                                    condition::SqlState, condition::Condition>;

namespace pl {

struct PlStatement;
using StatementList = std::vector<PlStatement>;

// Declarations at the head of a compound statement.
// RESULT_SET_LOCATOR VARYING: a variable that ASSOCIATE fills and ALLOCATE ... CURSOR reads.
struct ResultSetLocator {
  bool operator==(const ResultSetLocator&) const = default;
};
// A built-in type, a distinct type's name, or a result set locator.
using VariableType = std::variant<DataType, QualifiedName, ResultSetLocator>;
struct VariableDeclaration {
  std::vector<Name> names;
  VariableType type;
  std::optional<ExprWithText> value; // DEFAULT or CONSTANT
  bool constant = false;
  bool operator==(const VariableDeclaration&) const = default;
};
struct ConditionDeclaration {
  Name name;
  std::string sqlstate;
  bool operator==(const ConditionDeclaration&) const = default;
};
enum class CursorReturn : std::uint8_t { ToCaller = 0, ToClient = 1, None = 2 };
struct CursorDeclaration {
  Name name;
  std::optional<EmbeddedStatement> query; // exactly one of query and statement
  std::optional<Name> statement;          // a prepared statement's name
  bool hold = false;
  bool scroll = false;
  CursorReturn return_to = CursorReturn::None;
  bool operator==(const CursorDeclaration&) const = default;
};
enum class HandlerKind : std::uint8_t { Continue = 0, Exit = 1, Undo = 2 };
struct HandlerDeclaration {
  std::vector<ConditionValue> conditions;
  Box<PlStatement> statement;
  HandlerKind kind = HandlerKind::Continue;
  bool operator==(const HandlerDeclaration&) const;
};

// BEGIN [ATOMIC] ... END
struct Compound {
  std::vector<VariableDeclaration> variables;
  std::vector<ConditionDeclaration> conditions;
  std::vector<CursorDeclaration> cursors;
  std::vector<HandlerDeclaration> handlers;
  StatementList statements;
  bool atomic = false;
  bool operator==(const Compound&) const;
};

// Any other SQL statement.
struct Sql {
  EmbeddedStatement statement;
  bool operator==(const Sql&) const = default;
};

// SET target = value, ...: one assignment per comma-separated part.
namespace source {
struct Values {
  std::vector<ExprWithText> values;
  bool operator==(const Values&) const = default;
};
struct Select {
  EmbeddedStatement query;
  bool operator==(const Select&) const = default;
};
} // namespace source
using AssignmentSource = std::variant<source::Values, source::Select>;
struct Assignment {
  std::vector<Name> targets; // a qualified target is one Name "qualifier.name"
  std::optional<ExprWithText> index; // target[index], with a single target only
  AssignmentSource source;
  bool operator==(const Assignment&) const = default;
};
struct Set {
  std::vector<Assignment> assignments;
  bool operator==(const Set&) const = default;
};

// IF, CASE and the loops.
struct IfBranch {
  ExprWithText condition;
  StatementList statements;
  bool operator==(const IfBranch&) const;
};
struct If {
  std::vector<IfBranch> branches; // IF, then each ELSEIF
  std::optional<StatementList> else_statements;
  bool operator==(const If&) const = default;
};
struct CaseWhen {
  ExprWithText condition; // the compared value of a simple CASE, the condition of a searched one
  StatementList statements;
  bool operator==(const CaseWhen&) const;
};
struct Case {
  std::optional<ExprWithText> operand; // absent for a searched CASE
  std::vector<CaseWhen> whens;
  std::optional<StatementList> else_statements;
  bool operator==(const Case&) const = default;
};
struct Loop {
  StatementList statements;
  bool operator==(const Loop&) const;
};
struct While {
  ExprWithText condition;
  StatementList statements;
  bool operator==(const While&) const;
};
struct Repeat {
  StatementList statements;
  ExprWithText condition;
  bool operator==(const Repeat&) const;
};
struct For {
  std::optional<Name> variable; // the loop's name, FOR name AS
  std::optional<Name> cursor;
  EmbeddedStatement query;
  StatementList statements;
  bool operator==(const For&) const;
};

// The transfer statements.
struct Leave {
  Name label;
  bool operator==(const Leave&) const = default;
};
struct Iterate {
  Name label;
  bool operator==(const Iterate&) const = default;
};
struct Goto {
  Name label;
  bool operator==(const Goto&) const = default;
};
struct Return {
  std::optional<ExprWithText> value;
  bool operator==(const Return&) const = default;
};
struct ReturnQuery {
  EmbeddedStatement query;
  bool operator==(const ReturnQuery&) const = default;
};

// CALL, the cursor and dynamic-SQL statements, SIGNAL and GET DIAGNOSTICS.
struct Call {
  QualifiedName procedure;
  std::vector<ExprWithText> arguments;
  bool operator==(const Call&) const = default;
};
struct Signal {
  SignalStatement signal;
  bool operator==(const Signal&) const = default;
};
struct DiagnosticsItem {
  Name target;
  std::string item; // the word after "=", upper-case: ROW_COUNT, MESSAGE_TEXT, ...
  bool operator==(const DiagnosticsItem&) const = default;
};
struct GetDiagnostics {
  bool stacked = false;
  std::optional<std::uint32_t> condition;
  std::vector<DiagnosticsItem> items;
  bool operator==(const GetDiagnostics&) const = default;
};
struct Open {
  Name cursor;
  std::vector<ExprWithText> using_values; // empty without USING
  bool operator==(const Open&) const = default;
};
struct Fetch {
  std::string orientation; // the source text between FETCH and FROM or the cursor; may be empty
  Name cursor;
  std::vector<Name> into;
  bool operator==(const Fetch&) const = default;
};
struct Close {
  Name cursor;
  bool operator==(const Close&) const = default;
};
struct Prepare {
  Name statement;
  ExprWithText text;
  bool operator==(const Prepare&) const = default;
};
struct Execute {
  Name statement;
  std::vector<Name> into;
  std::vector<ExprWithText> using_values;
  bool operator==(const Execute&) const = default;
};
struct ExecuteImmediate {
  ExprWithText text;
  bool operator==(const ExecuteImmediate&) const = default;
};
struct SetResultSets {
  stmt::SetResultSets sets;
  bool operator==(const SetResultSets&) const = default;
};

// The result sets of a procedure called before: ASSOCIATE [RESULT SET] LOCATOR[S] (v, ...) WITH
// PROCEDURE name, and ALLOCATE cursor CURSOR FOR RESULT SET v.
struct Associate {
  std::vector<Name> locators; // at least one
  QualifiedName procedure;
  bool operator==(const Associate&) const = default;
};
struct AllocateCursor {
  Name cursor;
  Name locator;
  bool operator==(const AllocateCursor&) const = default;
};

// INCLUDE of source into a body: a stream file by its path, or a source member as FILE or
// LIB/FILE with an optional (MEMBER).
struct Include {
  std::optional<std::string> path;
  std::optional<QualifiedName> file;
  std::optional<Name> member;
  bool operator==(const Include&) const = default;
};

using PlStatementKind = std::variant<Compound, Sql, Set, If, Case, Loop, While, Repeat, For, Leave, Iterate,
                                     Goto, Return, ReturnQuery, Call, Signal, GetDiagnostics, Open, Fetch, Close,
                                     Prepare, Execute, ExecuteImmediate, SetResultSets, Associate, AllocateCursor,
                                     Include>;

struct PlStatement {
  PlStatementKind kind;
  std::optional<Name> label;
  std::uint32_t line = 1; // of the first token (of the label when there is one)
  bool operator==(const PlStatement&) const; // defined last, after the records it holds
};

inline bool HandlerDeclaration::operator==(const HandlerDeclaration&) const = default;
inline bool Compound::operator==(const Compound&) const = default;
inline bool IfBranch::operator==(const IfBranch&) const = default;
inline bool CaseWhen::operator==(const CaseWhen&) const = default;
inline bool Loop::operator==(const Loop&) const = default;
inline bool While::operator==(const While&) const = default;
inline bool Repeat::operator==(const Repeat&) const = default;
inline bool For::operator==(const For&) const = default;
inline bool PlStatement::operator==(const PlStatement&) const = default;

} // namespace pl

inline bool stmt::Compound::operator==(const Compound&) const = default;

} // namespace sql
