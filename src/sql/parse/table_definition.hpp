// The productions of table definitions that CREATE TABLE, DECLARE GLOBAL TEMPORARY TABLE, ALTER
// TABLE and the sequence statements share. Internal to the sql module.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sql/parse/parser.hpp"
#include "sql/tree/statement.hpp"
#include "sql/tree/table.hpp"

namespace sql {

// Constraints. Whether a table constraint starts here: CHECK "(", UNIQUE "(", PRIMARY KEY,
// FOREIGN KEY or CONSTRAINT. Consumes nothing.
bool table_constraint_starts(const Parser& p);
Parsed<TableConstraint> parse_table_constraint(Parser& p);
// The same, appended to `constraints` (where, on a failure, it may be left partly read).
Parsed<void> append_table_constraint(Parser& p, std::vector<TableConstraint>& constraints);
// After REFERENCES: the parent table, its columns and the ON DELETE / ON UPDATE rules.
Parsed<TableConstraint> parse_references_clause(Parser& p, std::optional<Name> name, std::vector<Name> columns);
// After CHECK: "(" condition ")", the condition read under the nesting guard.
Parsed<TableConstraint> parse_check_clause(Parser& p, std::optional<Name> name);
// The name after CONSTRAINT, which may be qualified by its table's schema.
Parsed<void> parse_constraint_name(Parser& p, std::optional<Name>& name, std::optional<Name>& schema);
// ENFORCED, NOT DEFERRABLE and INITIALLY IMMEDIATE, read and forgotten; the forms of
// informational and deferrable constraints are refused.
Parsed<void> parse_constraint_attributes(Parser& p);

// Identity and sequence options into `options`, until no option follows; RESTART only when
// allowed.
Parsed<void> parse_identity_options(Parser& p, IdentityOptions& options, bool restart_allowed);
// An optional sign and a run of decimal digits that fits a signed 128-bit value.
Parsed<Int128> parse_signed_integer(Parser& p);
// Each keyword in turn; the error names the first one missing.
Parsed<void> expect_keywords(Parser& p, std::initializer_list<std::string_view> keywords);
// A character string constant's text; otherwise expected "a string".
Parsed<std::string> expect_string(Parser& p);

// One column definition, with the parser on the column name.
Parsed<ColumnDefinition> parse_column_definition(Parser& p);
// parse_column_definition into `column`, a new column in its place in the table; on a failure
// the column is partly filled and the statement fails.
Parsed<void> read_column_definition(Parser& p, ColumnDefinition& column);
// After FOR: [COLUMN] name, the system name of a table's or a view's column, into `system_name`.
Parsed<void> read_system_column_name(Parser& p, std::optional<Name>& system_name);
// "(" name [FOR [COLUMN] system-name] {"," ...} ")": the column names of a view, or of a table
// made AS a fullselect, each with the system name the host may give it (none when not written).
Parsed<void> read_column_name_list(Parser& p, std::vector<Name>& names,
                                   std::vector<std::optional<Name>>& system_names);
// The operand of DEFAULT or WITH DEFAULT, with the parser after those words.
Parsed<ColumnDefault> parse_default_value(Parser& p);
// The same, into `value` (replacing what it held) where the column keeps it.
Parsed<void> read_default_value(Parser& p, ColumnDefault& value);

// Everything after CREATE [OR REPLACE] TABLE (or DECLARE GLOBAL TEMPORARY TABLE), up to the
// first token it does not know; stops in front of ON COMMIT.
Parsed<TableDefinition> create_table(Parser& p, bool or_replace);
// The same, read into `table` (a fresh definition) where it is kept.
Parsed<void> read_table_definition(Parser& p, bool or_replace, TableDefinition& table);
// The refusal of the partitioned and the materialized query tables, which are not modelled.
SqlError partitioned_or_materialized();
// The options of a materialized query table start here, in the place of the data clause after
// AS (fullselect): DATA INITIALLY, REFRESH, ENABLE or DISABLE QUERY OPTIMIZATION or MAINTAINED
// BY, in any order. The table's reader stops in front of them. Consumes nothing.
bool materialized_query_options_start(const Parser& p);
// PERIOD SYSTEM_TIME "(" starts here; consumes nothing.
bool system_time_period_starts(const Parser& p);
// SYSTEM_TIME (begin, end), with the parser after PERIOD.
Parsed<void> read_system_time_period(Parser& p, SystemTimePeriod& period);
// The INCLUDING and EXCLUDING options after LIKE and AS (fullselect).
Parsed<void> parse_copy_options(Parser& p);
// After UNIT: ANY or SSD.
Parsed<void> parse_media_preference(Parser& p);
// [NOT] VOLATILE [CARDINALITY]: false for NOT VOLATILE.
bool parse_volatile(Parser& p);

// After CREATE [OR REPLACE] TYPE: a distinct type or an array type.
Parsed<Statement> parse_create_type(Parser& p, bool or_replace);

} // namespace sql
