// The syntax tree of one SQL statement: one variant per kind of statement, tagged 0 to 53 (tag 38
// is not used). Every node owns its parts; copies are deep. The records of
// DeclareGlobalTemporaryTable, AlterRoutine, CreateRoutine and CreateTrigger are held in their
// own allocations, and so are the statement that Explain explains and the SQL PL statement of a
// compound statement run on its own. Each record is filled by the
// grammar of its statement; the ones not built yet carry nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "sql/tree/expr.hpp"
#include "sql/tree/name.hpp"
#include "sql/tree/query.hpp"
#include "sql/tree/routine.hpp"
#include "sql/tree/table.hpp"
#include "support/box.hpp"

namespace sql {

using support::Box;

struct Statement;

// The savepoint statements.
struct SetSavepoint {
  Name name;
  bool unique = false;
  bool operator==(const SetSavepoint&) const = default;
};
struct ReleaseSavepoint {
  Name name;
  bool operator==(const ReleaseSavepoint&) const = default;
};
struct RollbackToSavepoint {
  std::optional<Name> name;
  bool operator==(const RollbackToSavepoint&) const = default;
};

// What SIGNAL and RESIGNAL raise: nothing (RESIGNAL only), an SQLSTATE literal, a condition
// name, or an SQLSTATE given by an expression.
struct SignalSqlState {
  std::string sqlstate;
  bool operator==(const SignalSqlState&) const = default;
};
struct SignalConditionName {
  Name name;
  bool operator==(const SignalConditionName&) const = default;
};
struct SignalSqlStateValue {
  ExprWithText value;
  bool operator==(const SignalSqlStateValue&) const = default;
};
using SignalCondition = std::variant<std::monostate, SignalSqlState, SignalConditionName, SignalSqlStateValue>;

// SIGNAL and RESIGNAL.
struct SignalStatement {
  std::optional<ExprWithText> message; // "(" text ")" or SET MESSAGE_TEXT = text
  SignalCondition condition;
  bool resignal = false;
  bool operator==(const SignalStatement&) const = default;
};

// Where FETCH positions the cursor; RELATIVE and ABSOLUTE carry their expression.
enum class FetchKind : std::uint8_t { Next, Prior, First, Last, Before, After, Current, Relative, Absolute };
struct FetchOrientation {
  FetchKind kind = FetchKind::Next;
  std::optional<Expr> offset;
  bool operator==(const FetchOrientation&) const = default;
};

// One element of SET PATH: the library list, SYSTEM PATH, the user, the current path or a schema.
enum class PathElementKind : std::uint8_t { library_list, system_path, user, current_path, schema };
struct PathElement {
  PathElementKind kind = PathElementKind::schema;
  Name schema; // schema only
  bool operator==(const PathElement&) const = default;
};

// One key of CREATE INDEX.
struct IndexKey {
  Name column;
  bool descending = false;
  bool operator==(const IndexKey&) const = default;
};

// OVERRIDING USER VALUE, OVERRIDING SYSTEM VALUE, or no OVERRIDING clause.
enum class Overriding : std::uint8_t { User = 0, System = 1, None = 2 };

// Where the rows of INSERT come from: a fullselect, DEFAULT VALUES, or VALUES rows.
namespace insert {
struct FromQuery {
  Box<Query> query;
  bool operator==(const FromQuery&) const = default;
};
struct DefaultValues {
  bool operator==(const DefaultValues&) const = default;
};
struct Values {
  std::vector<std::vector<Expr>> rows;
  bool operator==(const Values&) const = default;
};
} // namespace insert
using InsertSource = std::variant<insert::DefaultValues, insert::FromQuery, insert::Values>;

// What a WHEN clause of MERGE does. UPDATE and DELETE follow WHEN MATCHED, INSERT follows WHEN
// NOT MATCHED.
namespace merge {
struct Update {
  std::vector<Assignment> assignments; // at least one
  bool operator==(const Update&) const = default;
};
struct Delete {
  bool operator==(const Delete&) const = default;
};
struct Insert {
  std::vector<Name> columns; // possibly empty
  std::vector<Expr> row;
  bool operator==(const Insert&) const = default;
};
} // namespace merge
using MergeAction = std::variant<merge::Update, merge::Delete, merge::Insert>;

struct MergeClause {
  std::optional<Expr> condition; // AND condition
  MergeAction action;
  bool operator==(const MergeClause&) const = default;
};

// The value of SET SCHEMA: the user (USER, SESSION_USER, CURRENT_USER), DEFAULT, a host variable
// (its name; an indicator is dropped) or a schema name.
struct SchemaUser {
  bool operator==(const SchemaUser&) const = default;
};
struct SchemaDefault {
  bool operator==(const SchemaDefault&) const = default;
};
struct SchemaHostVariable {
  std::string name;
  bool operator==(const SchemaHostVariable&) const = default;
};
using SchemaValue = std::variant<SchemaUser, SchemaDefault, SchemaHostVariable, Name>;

// One value of a SET assignment: an expression, or DEFAULT (no expression).
struct AssignmentValue {
  std::optional<Expr> expr;
  bool operator==(const AssignmentValue&) const = default;
};

// The DECFLOAT rounding modes, in the order of their codes.
enum class RoundingMode : std::uint8_t {
  round_half_even,
  round_half_up,
  round_half_down,
  round_down,
  round_up,
  round_ceiling,
  round_floor,
};

// What COMMENT ON and LABEL ON describe: a table or view (also the target of the column-list
// form), one column, an index, an alias, a trigger, a sequence, a routine, the parameters of a
// routine (whose texts the column-list entries hold), or another object named by its kind word.
namespace comment_target {
struct Table {
  QualifiedName name;
  bool operator==(const Table&) const = default;
};
struct Column {
  std::optional<Name> schema;
  Name table;
  Name column;
  bool operator==(const Column&) const = default;
};
struct Index {
  QualifiedName name;
  bool operator==(const Index&) const = default;
};
struct Alias {
  QualifiedName name;
  bool operator==(const Alias&) const = default;
};
struct Trigger {
  QualifiedName name;
  bool operator==(const Trigger&) const = default;
};
struct Sequence {
  QualifiedName name;
  bool operator==(const Sequence&) const = default;
};
struct Routine { // [SPECIFIC] FUNCTION, PROCEDURE or ROUTINE
  RoutineDesignator routine;
  bool operator==(const Routine&) const = default;
};
struct Parameters { // PARAMETER [SPECIFIC] FUNCTION, PROCEDURE or ROUTINE name (p IS ..., ...)
  RoutineDesignator routine;
  bool operator==(const Parameters&) const = default;
};
// VARIABLE, TYPE, SCHEMA (one name), CONSTRAINT, MASK, PERMISSION, PACKAGE or XSROBJECT.
struct Object {
  std::string kind; // the kind word as written
  QualifiedName name;
  bool operator==(const Object&) const = default;
};
} // namespace comment_target
using CommentTarget =
    std::variant<comment_target::Table, comment_target::Column, comment_target::Index, comment_target::Alias,
                 comment_target::Trigger, comment_target::Sequence, comment_target::Routine,
                 comment_target::Parameters, comment_target::Object>;

// One entry of the column-list form: for LABEL ON `is_text` says TEXT preceded IS (the column's
// text rather than its heading); COMMENT ON always sets it.
struct ColumnText {
  Name column;
  std::string text;
  bool is_text = false;
  bool operator==(const ColumnText&) const = default;
};

// The record of COMMENT ON and LABEL ON: the single-object form has `text` and no columns, the
// column-list form the reverse.
struct CommentOrLabel {
  CommentTarget target;
  std::optional<std::string> text;
  std::vector<ColumnText> columns;
  bool is_text = false;
  bool operator==(const CommentOrLabel&) const = default;
};

// One privilege as written, with its column list when one followed.
struct Privilege {
  std::string name;
  std::optional<std::vector<Name>> columns;
  bool operator==(const Privilege&) const = default;
};

// Who receives or loses a privilege: PUBLIC or a name.
struct PublicGrantee {
  bool operator==(const PublicGrantee&) const = default;
};
using Grantee = std::variant<PublicGrantee, Name>;

// The record of GRANT and REVOKE. `object_kind` is the kind word as written ("SPECIFIC
// FUNCTION", "TYPE", "SCHEMA", ...), absent for TABLE or no kind word; a SCHEMA object has no
// qualifier.
struct PrivilegeStatement {
  std::vector<Privilege> privileges; // empty for ALL
  std::vector<Grantee> grantees;     // at least one
  std::optional<std::string> object_kind;
  std::vector<QualifiedName> objects; // at least one
  bool all_privileges = false;
  bool with_grant_option = false; // GRANT only
  bool operator==(const PrivilegeStatement&) const = default;
};

// The alterations of ALTER TABLE. `cascade` is set by CASCADE and when neither CASCADE nor
// RESTRICT follows.
namespace alter {
struct AddColumn {
  ColumnDefinition column;
  bool operator==(const AddColumn&) const = default;
};
struct AddConstraint {
  TableConstraint constraint;
  bool operator==(const AddConstraint&) const = default;
};
struct DropColumn {
  Name column;
  bool cascade = true;
  bool operator==(const DropColumn&) const = default;
};
struct DropPrimaryKey {
  bool cascade = true;
  bool operator==(const DropPrimaryKey&) const = default;
};
enum class ConstraintKind : std::uint8_t { Constraint = 0, Unique = 1, ForeignKey = 2, Check = 3 };
struct DropConstraint {
  ConstraintKind kind = ConstraintKind::Constraint;
  Name constraint;
  bool cascade = true;
  std::optional<Name> schema; // the schema that qualifies the constraint's name
  bool operator==(const DropConstraint&) const = default;
};
struct SetVolatile {
  bool is_volatile = true; // false for NOT VOLATILE
  bool operator==(const SetVolatile&) const = default;
};
// The changes of ALTER COLUMN.
struct SetDataType {
  DataType type;
  bool operator==(const SetDataType&) const = default;
};
struct SetNotNull {
  bool not_null = true; // false for DROP NOT NULL
  bool operator==(const SetNotNull&) const = default;
};
struct SetDefault {
  std::optional<ColumnDefault> value; // none for DROP DEFAULT
  bool operator==(const SetDefault&) const = default;
};
enum class Generation : std::uint8_t { ByDefault = 0, Always = 1, NotGiven = 2 };
struct AlterIdentity {
  Generation generated = Generation::NotGiven; // SET GENERATED
  IdentityOptions identity_options;
  bool operator==(const AlterIdentity&) const = default;
};
struct DropIdentity {
  bool operator==(const DropIdentity&) const = default;
};
struct DropGenerated { // DROP GENERATED and DROP ROW CHANGE TIMESTAMP
  bool operator==(const DropGenerated&) const = default;
};
using ColumnChange = std::variant<SetDataType, SetNotNull, SetDefault, AlterIdentity, DropIdentity, DropGenerated>;
struct AlterColumn {
  Name column;
  ColumnChange change;
  bool operator==(const AlterColumn&) const = default;
};
// The system time of a temporal table: its period, and the versioning into a history table.
struct AddPeriod { // ADD PERIOD SYSTEM_TIME (begin, end)
  SystemTimePeriod period;
  bool operator==(const AddPeriod&) const = default;
};
struct DropPeriod { // DROP PERIOD SYSTEM_TIME
  bool operator==(const DropPeriod&) const = default;
};
struct AddVersioning { // ADD VERSIONING USE HISTORY TABLE name [ON DELETE ADD EXTRA ROW]
  QualifiedName history;
  bool extra_row = false;
  bool operator==(const AddVersioning&) const = default;
};
struct DropVersioning {
  bool operator==(const DropVersioning&) const = default;
};
} // namespace alter
using TableAlteration = std::variant<alter::AddColumn, alter::AddConstraint, alter::DropColumn, alter::DropPrimaryKey,
                                     alter::DropConstraint, alter::SetVolatile, alter::AlterColumn, alter::AddPeriod,
                                     alter::DropPeriod, alter::AddVersioning, alter::DropVersioning>;

namespace stmt {
// 0: CREATE [OR REPLACE] TABLE
struct CreateTable {
  CreateTable() {} // made in the statement without zeroing the whole record first
  TableDefinition definition;
  bool operator==(const CreateTable&) const;
};
// 1: DECLARE GLOBAL TEMPORARY TABLE
struct DeclareGlobalTemporaryTable {
  TableDefinition table;
  bool on_commit_delete_rows = true; // false after ON COMMIT PRESERVE ROWS
  bool not_logged = false;
  bool on_rollback_preserve_rows = false; // NOT LOGGED ON ROLLBACK PRESERVE ROWS
  bool with_replace = false;
  bool operator==(const DeclareGlobalTemporaryTable&) const;
};
// 2: ALTER TABLE
struct AlterTable {
  QualifiedName table;
  std::vector<TableAlteration> alterations; // at least one, in source order
  bool operator==(const AlterTable&) const;
};
// 3: CREATE SEQUENCE
struct CreateSequence {
  QualifiedName name;
  std::optional<Name> system_name; // FOR SYSTEM NAME
  IdentityOptions options;
  std::optional<DataType> data_type; // AS type
  bool or_replace = false;
  bool operator==(const CreateSequence&) const;
};
// 4: CREATE VARIABLE
struct CreateVariable {
  QualifiedName name;
  DataType data_type;
  std::optional<Expr> default_value;
  std::string default_text; // the source text of the value
  bool constant = false;    // CONSTANT rather than DEFAULT
  bool or_replace = false;
  bool operator==(const CreateVariable&) const;
};
// 5: DROP VARIABLE
struct DropVariable {
  QualifiedName name;
  bool if_exists = false; // IF EXISTS after the kind of object
  bool operator==(const DropVariable&) const;
};
// 6: SET of variables or host variables
struct SetVariable {
  std::vector<QualifiedName> targets;
  std::vector<AssignmentValue> values; // one per target
  bool operator==(const SetVariable&) const;
};
// 7: CREATE TYPE
struct CreateType {
  bool array = false;            // an array type, else a distinct type
  std::uint64_t cardinality = 0; // the largest cardinality of an array type
  QualifiedName name;
  DataType source_type;
  bool operator==(const CreateType&) const;
};
// 8: DROP TYPE
struct DropType {
  QualifiedName name;
  bool if_exists = false; // IF EXISTS after the kind of object
  bool operator==(const DropType&) const;
};
// 9: ALTER SEQUENCE
struct AlterSequence {
  QualifiedName name;
  IdentityOptions options; // RESTART allowed
  bool operator==(const AlterSequence&) const;
};
// 10: DROP SEQUENCE
struct DropSequence {
  QualifiedName name;
  bool if_exists = false; // IF EXISTS after the kind of object
  bool operator==(const DropSequence&) const;
};
// 11: DROP TABLE
struct DropTable {
  QualifiedName name;
  bool cascade = false;
  bool restrict = false; // at most one of the two is set
  bool if_exists = false; // IF EXISTS after the kind of object
  bool operator==(const DropTable&) const;
};
// 12: CREATE [UNIQUE ...] INDEX
struct CreateIndex {
  QualifiedName name;
  QualifiedName table;
  std::vector<IndexKey> keys;
  std::vector<std::string> include; // the source text of each INCLUDE expression
  std::optional<Name> rcdfmt;
  std::optional<Expr> condition; // WHERE
  std::string condition_text;
  bool unique = false;
  bool where_not_null = false;
  bool encoded_vector = false;
  bool operator==(const CreateIndex&) const;
};
// 13: DROP INDEX
struct DropIndex {
  QualifiedName name;
  bool if_exists = false; // IF EXISTS after the kind of object
  bool operator==(const DropIndex&) const;
};
// 14: CREATE [OR REPLACE] VIEW
struct CreateView {
  QualifiedName name;
  std::optional<Name> system_name;
  std::vector<Name> columns;
  std::vector<std::optional<Name>> column_system_names; // FOR [COLUMN] name, one per column
  Query query;
  std::string query_text;
  bool check_option = false; // WITH [CASCADED | LOCAL] CHECK OPTION
  bool local_check = false;
  std::optional<Name> rcdfmt;
  bool or_replace = false;
  bool operator==(const CreateView&) const;
};
// 15: DROP VIEW
struct DropView {
  QualifiedName name;
  bool cascade = false;
  bool restrict = false;
  bool if_exists = false; // IF EXISTS after the kind of object
  bool operator==(const DropView&) const;
};
// 16: DROP SCHEMA, DROP COLLECTION
struct DropSchema {
  Name name;
  bool cascade = false;
  bool restrict = false;
  bool if_exists = false; // IF EXISTS after the kind of object
  bool operator==(const DropSchema&) const;
};
// 17: CREATE SCHEMA, CREATE COLLECTION
struct CreateSchema {
  Name name;
  bool operator==(const CreateSchema&) const;
};
// 18: CREATE [OR REPLACE] ALIAS
struct CreateAlias {
  QualifiedName name;
  QualifiedName table;
  std::optional<Name> member;
  bool or_replace = false;
  bool operator==(const CreateAlias&) const;
};
// 19: DROP ALIAS
struct DropAlias {
  QualifiedName name;
  bool if_exists = false; // IF EXISTS after the kind of object
  bool operator==(const DropAlias&) const;
};
// 20: LABEL ON
struct LabelOn {
  CommentOrLabel label;
  bool operator==(const LabelOn&) const;
};
// 21: COMMENT ON
struct CommentOn {
  CommentOrLabel comment;
  bool operator==(const CommentOn&) const;
};
// 22: RENAME
struct Rename {
  QualifiedName name;
  std::optional<Name> to;          // the new name
  std::optional<Name> system_name; // the new system name
  bool index = false;              // RENAME INDEX
  bool operator==(const Rename&) const;
};
// 23: a query
struct Select {
  // The query made in place from `args`, so that it is not moved into the statement.
  template <class... Args>
  explicit Select(std::in_place_t, Args&&... args) : query(std::in_place, std::forward<Args>(args)...) {}

  Query query;
  bool operator==(const Select&) const;
};
// 24: INSERT
struct Insert {
  Insert() {} // made in the statement without zeroing the whole record first
  QualifiedName table;
  std::vector<Name> columns; // empty without a column list
  Overriding overriding = Overriding::None;
  InsertSource source;
  std::optional<IsolationLevel> isolation; // a query source keeps its own
  bool operator==(const Insert&) const;
};
// 25: UPDATE
struct Update {
  Update() {} // made in the statement without zeroing the whole record first
  QualifiedName table;
  std::optional<Name> correlation;
  std::vector<Assignment> assignments; // at least one
  UpdateWhere where;
  std::optional<IsolationLevel> isolation;
  bool operator==(const Update&) const;
};
// 26: DELETE
struct Delete {
  Delete() {} // made in the statement without zeroing the whole record first
  QualifiedName table;
  std::optional<Name> correlation;
  UpdateWhere where;
  std::optional<IsolationLevel> isolation;
  bool operator==(const Delete&) const;
};
// 27: MERGE
struct Merge {
  QualifiedName target;
  std::optional<Name> correlation;
  TableRef source;
  Expr condition; // ON
  std::vector<MergeClause> clauses; // at least one, in source order
  bool operator==(const Merge&) const;
};
// 28: DECLARE cursor CURSOR
struct DeclareCursor {
  Name name;
  bool sensitive = false; // SENSITIVE only; INSENSITIVE and ASENSITIVE leave it clear
  bool scroll = false;
  bool hold = false; // WITH HOLD
  Query query;
  bool operator==(const DeclareCursor&) const;
};
// 29: OPEN
struct Open {
  Name cursor;
  std::vector<Expr> using_values; // empty without USING
  bool operator==(const Open&) const;
};
// 30: FETCH
struct Fetch {
  FetchOrientation orientation;
  Name cursor;
  std::vector<Expr> into; // empty without INTO
  bool operator==(const Fetch&) const;
};
// 31: CLOSE
struct Close {
  Name cursor;
  bool operator==(const Close&) const;
};
// 32: COMMIT [WORK] [HOLD]
struct Commit {
  bool hold = false;
  bool operator==(const Commit&) const;
};
// 33: ROLLBACK [WORK] [HOLD]
struct Rollback {
  bool hold = false;
  bool operator==(const Rollback&) const;
};
// 34: ALTER FUNCTION, ALTER PROCEDURE
struct AlterRoutine {
  RoutineDesignator routine;
  bool replace = false; // the REPLACE form rather than the ALTER form
  std::string text;     // the source after ALTER or REPLACE, to the end of the statement
  bool operator==(const AlterRoutine&) const;
};
// 35: SAVEPOINT, RELEASE SAVEPOINT, ROLLBACK TO SAVEPOINT
struct Savepoint {
  std::variant<SetSavepoint, ReleaseSavepoint, RollbackToSavepoint> kind;
  bool operator==(const Savepoint&) const;
};
// 36: SET [CURRENT] SCHEMA
struct SetSchema {
  SchemaValue value;
  bool operator==(const SetSchema&) const;
};
// 37: SET [CURRENT] PATH
struct SetPath {
  std::vector<PathElement> elements; // at least one, in the order written
  bool operator==(const SetPath&) const;
};
// 39: SET CURRENT DECFLOAT ROUNDING MODE
struct SetRoundingMode {
  RoundingMode mode = RoundingMode::round_half_even;
  bool operator==(const SetRoundingMode&) const;
};
// 40: SET TRANSACTION ISOLATION LEVEL
struct SetTransaction {
  IsolationLevel level = IsolationLevel::no_commit;
  bool operator==(const SetTransaction&) const;
};
// 41: EXPLAIN statement
struct Explain {
  Box<Statement> statement; // the explained statement, in its own allocation
  bool operator==(const Explain&) const;
};
// 42: GRANT
struct Grant {
  PrivilegeStatement privileges;
  bool operator==(const Grant&) const;
};
// 43: REVOKE
struct Revoke {
  PrivilegeStatement privileges;
  bool operator==(const Revoke&) const;
};
// 44: TRUNCATE [TABLE]
struct Truncate {
  QualifiedName table;
  bool reuse_storage = false;
  bool restrict_when_delete_triggers = false;
  bool restart_identity = false;
  bool operator==(const Truncate&) const;
};
// 45: SET CURRENT DEGREE, SET CURRENT IMPLICIT XMLPARSE OPTION, SET SESSION AUTHORIZATION
struct SetRegister {
  Expr value;
  std::string register_name; // "CURRENT DEGREE", "CURRENT IMPLICIT XMLPARSE OPTION" or "SESSION AUTHORIZATION"
  bool operator==(const SetRegister&) const;
};
// 46: CREATE [OR REPLACE] FUNCTION, PROCEDURE
struct CreateRoutine {
  RoutineDefinition definition;
  bool operator==(const CreateRoutine&) const;
};
// 47: CALL
struct CallProcedure {
  QualifiedName procedure;
  std::vector<Expr> args; // a named argument is the call "=>NAME" of its value
  bool operator==(const CallProcedure&) const;
};
// 48: DROP [SPECIFIC] FUNCTION, PROCEDURE or ROUTINE
struct DropRoutine {
  RoutineDesignator routine;
  bool if_exists = false; // IF EXISTS after the kind of routine
  bool operator==(const DropRoutine&) const;
};
// 49: SIGNAL, RESIGNAL
struct Signal {
  SignalStatement signal;
  bool operator==(const Signal&) const;
};
// 50: SET RESULT SETS
struct SetResultSets {
  std::vector<Name> cursors; // empty for NONE
  bool operator==(const SetResultSets&) const;
};
// 51: CREATE [OR REPLACE] TRIGGER
struct CreateTrigger {
  TriggerDefinition definition;
  bool operator==(const CreateTrigger&) const;
};
// 52: DROP TRIGGER
struct DropTrigger {
  QualifiedName name;
  bool if_exists = false; // IF EXISTS after the kind of object
  bool operator==(const DropTrigger&) const;
};
// 53: a compound statement run on its own, [label:] BEGIN ... END: an SQL PL statement of kind
// Compound, compared where SQL PL is complete (pl.hpp).
struct Compound {
  Box<pl::PlStatement> statement;
  bool operator==(const Compound&) const;
};
} // namespace stmt

enum class StatementTag : std::uint8_t {
  CreateTable = 0,
  DeclareGlobalTemporaryTable = 1,
  AlterTable = 2,
  CreateSequence = 3,
  CreateVariable = 4,
  DropVariable = 5,
  SetVariable = 6,
  CreateType = 7,
  DropType = 8,
  AlterSequence = 9,
  DropSequence = 10,
  DropTable = 11,
  CreateIndex = 12,
  DropIndex = 13,
  CreateView = 14,
  DropView = 15,
  DropSchema = 16,
  CreateSchema = 17,
  CreateAlias = 18,
  DropAlias = 19,
  LabelOn = 20,
  CommentOn = 21,
  Rename = 22,
  Select = 23,
  Insert = 24,
  Update = 25,
  Delete = 26,
  Merge = 27,
  DeclareCursor = 28,
  Open = 29,
  Fetch = 30,
  Close = 31,
  Commit = 32,
  Rollback = 33,
  AlterRoutine = 34,
  Savepoint = 35,
  SetSchema = 36,
  SetPath = 37,
  SetRoundingMode = 39,
  SetTransaction = 40,
  Explain = 41,
  Grant = 42,
  Revoke = 43,
  Truncate = 44,
  SetRegister = 45,
  CreateRoutine = 46,
  CallProcedure = 47,
  DropRoutine = 48,
  Signal = 49,
  SetResultSets = 50,
  CreateTrigger = 51,
  DropTrigger = 52,
  Compound = 53,
};

using StatementNode = std::variant<
    stmt::CreateTable,
    Box<stmt::DeclareGlobalTemporaryTable>,
    stmt::AlterTable,
    stmt::CreateSequence,
    stmt::CreateVariable,
    stmt::DropVariable,
    stmt::SetVariable,
    stmt::CreateType,
    stmt::DropType,
    stmt::AlterSequence,
    stmt::DropSequence,
    stmt::DropTable,
    stmt::CreateIndex,
    stmt::DropIndex,
    stmt::CreateView,
    stmt::DropView,
    stmt::DropSchema,
    stmt::CreateSchema,
    stmt::CreateAlias,
    stmt::DropAlias,
    stmt::LabelOn,
    stmt::CommentOn,
    stmt::Rename,
    stmt::Select,
    stmt::Insert,
    stmt::Update,
    stmt::Delete,
    stmt::Merge,
    stmt::DeclareCursor,
    stmt::Open,
    stmt::Fetch,
    stmt::Close,
    stmt::Commit,
    stmt::Rollback,
    Box<stmt::AlterRoutine>,
    stmt::Savepoint,
    stmt::SetSchema,
    stmt::SetPath,
    stmt::SetRoundingMode,
    stmt::SetTransaction,
    stmt::Explain,
    stmt::Grant,
    stmt::Revoke,
    stmt::Truncate,
    stmt::SetRegister,
    Box<stmt::CreateRoutine>,
    stmt::CallProcedure,
    stmt::DropRoutine,
    stmt::Signal,
    stmt::SetResultSets,
    Box<stmt::CreateTrigger>,
    stmt::DropTrigger,
    stmt::Compound>;

static_assert(std::variant_size_v<StatementNode> == 53);

struct Statement {
  Statement() = default;
  // From a node, or from a record of one of its kinds.
  template <class Node>
    requires(std::is_same_v<std::remove_cvref_t<Node>, StatementNode> ||
             is_alternative_of<std::remove_cvref_t<Node>, StatementNode>::value)
  Statement(Node&& n) : node(std::forward<Node>(n)) {}
  // A record of that kind made in place from `args`, so that no node is moved into the statement.
  template <class Record, class... Args>
  explicit Statement(std::in_place_type_t<Record> kind, Args&&... args) : node(kind, std::forward<Args>(args)...) {}

  StatementNode node;

  StatementTag tag() const;
  bool operator==(const Statement&) const = default;
};

namespace stmt {
inline bool CreateTable::operator==(const CreateTable&) const = default;
inline bool DeclareGlobalTemporaryTable::operator==(const DeclareGlobalTemporaryTable&) const = default;
inline bool AlterTable::operator==(const AlterTable&) const = default;
inline bool CreateSequence::operator==(const CreateSequence&) const = default;
inline bool CreateVariable::operator==(const CreateVariable&) const = default;
inline bool DropVariable::operator==(const DropVariable&) const = default;
inline bool SetVariable::operator==(const SetVariable&) const = default;
inline bool CreateType::operator==(const CreateType&) const = default;
inline bool DropType::operator==(const DropType&) const = default;
inline bool AlterSequence::operator==(const AlterSequence&) const = default;
inline bool DropSequence::operator==(const DropSequence&) const = default;
inline bool DropTable::operator==(const DropTable&) const = default;
inline bool CreateIndex::operator==(const CreateIndex&) const = default;
inline bool DropIndex::operator==(const DropIndex&) const = default;
inline bool CreateView::operator==(const CreateView&) const = default;
inline bool DropView::operator==(const DropView&) const = default;
inline bool DropSchema::operator==(const DropSchema&) const = default;
inline bool CreateSchema::operator==(const CreateSchema&) const = default;
inline bool CreateAlias::operator==(const CreateAlias&) const = default;
inline bool DropAlias::operator==(const DropAlias&) const = default;
inline bool LabelOn::operator==(const LabelOn&) const = default;
inline bool CommentOn::operator==(const CommentOn&) const = default;
inline bool Rename::operator==(const Rename&) const = default;
inline bool Select::operator==(const Select&) const = default;
inline bool Insert::operator==(const Insert&) const = default;
inline bool Update::operator==(const Update&) const = default;
inline bool Delete::operator==(const Delete&) const = default;
inline bool Merge::operator==(const Merge&) const = default;
inline bool DeclareCursor::operator==(const DeclareCursor&) const = default;
inline bool Open::operator==(const Open&) const = default;
inline bool Fetch::operator==(const Fetch&) const = default;
inline bool Close::operator==(const Close&) const = default;
inline bool Commit::operator==(const Commit&) const = default;
inline bool Rollback::operator==(const Rollback&) const = default;
inline bool AlterRoutine::operator==(const AlterRoutine&) const = default;
inline bool Savepoint::operator==(const Savepoint&) const = default;
inline bool SetSchema::operator==(const SetSchema&) const = default;
inline bool SetPath::operator==(const SetPath&) const = default;
inline bool SetRoundingMode::operator==(const SetRoundingMode&) const = default;
inline bool SetTransaction::operator==(const SetTransaction&) const = default;
inline bool Explain::operator==(const Explain&) const = default;
inline bool Grant::operator==(const Grant&) const = default;
inline bool Revoke::operator==(const Revoke&) const = default;
inline bool Truncate::operator==(const Truncate&) const = default;
inline bool SetRegister::operator==(const SetRegister&) const = default;
inline bool CreateRoutine::operator==(const CreateRoutine&) const = default;
inline bool CallProcedure::operator==(const CallProcedure&) const = default;
inline bool DropRoutine::operator==(const DropRoutine&) const = default;
inline bool Signal::operator==(const Signal&) const = default;
inline bool SetResultSets::operator==(const SetResultSets&) const = default;
inline bool CreateTrigger::operator==(const CreateTrigger&) const = default;
inline bool DropTrigger::operator==(const DropTrigger&) const = default;
} // namespace stmt

inline StatementTag Statement::tag() const {
  std::size_t index = node.index();
  return static_cast<StatementTag>(index < 38 ? index : index + 1);
}

} // namespace sql

// The SQL PL records, which hold statements of their own.
#include "sql/tree/pl.hpp" // IWYU pragma: export
