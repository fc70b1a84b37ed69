/*
 * Holds the fixed SQL completion words in one compile-time table and hands it out as a view. The
 * table's order is the order offered: keywords at indexes 0 to 91, registers and global variables
 * at 92 to 110.
 */
#include "lsp-sql/sql_words.hpp"

#include <array>

namespace lspsql {

namespace {

// Short names for the two kinds keep the table readable.
constexpr lsp::WordKind K = lsp::WordKind::Keyword;
// Covers special registers, whose names contain a space, and built-in global variables, which are
// written with their schema, such as SYSIBM.CLIENT_HOST.
constexpr lsp::WordKind R = lsp::WordKind::SpecialRegister;

// The keywords are in alphabetical order. The size must grow with the list: an extra initialiser
// does not compile, while a size too large leaves value-initialised entries at the end.
constexpr std::array<lsp::CompletionWord, 111> kWords{{
    {"ADD", K}, {"ALIAS", K}, {"ALL", K}, {"ALTER", K}, {"AND", K}, {"AS", K}, {"ASC", K}, {"BEGIN", K},
    {"BETWEEN", K}, {"BY", K}, {"CALL", K}, {"CASE", K}, {"CAST", K}, {"CHAR", K}, {"CHECK", K}, {"COLUMN", K},
    {"COMMENT", K}, {"COMMIT", K}, {"CONSTRAINT", K}, {"CREATE", K}, {"CURSOR", K}, {"DATE", K}, {"DECIMAL", K},
    {"DECLARE", K}, {"DEFAULT", K}, {"DELETE", K}, {"DESC", K}, {"DISTINCT", K}, {"DROP", K}, {"ELSE", K},
    {"END", K}, {"EXISTS", K}, {"FETCH", K}, {"FIRST", K}, {"FOR", K}, {"FOREIGN", K}, {"FROM", K},
    {"FUNCTION", K}, {"GRANT", K}, {"GROUP", K}, {"HAVING", K}, {"IN", K}, {"INDEX", K}, {"INNER", K},
    {"INSERT", K}, {"INTEGER", K}, {"INTO", K}, {"IS", K}, {"JOIN", K}, {"KEY", K}, {"LABEL", K}, {"LEFT", K},
    {"LIKE", K}, {"MERGE", K}, {"NOT", K}, {"NULL", K}, {"NUMERIC", K}, {"OF", K}, {"ON", K}, {"OR", K},
    {"ORDER", K}, {"OUTER", K}, {"PRIMARY", K}, {"PROCEDURE", K}, {"REFERENCES", K}, {"RENAME", K},
    {"REPLACE", K}, {"RETURN", K}, {"RETURNS", K}, {"REVOKE", K}, {"RIGHT", K}, {"ROLLBACK", K}, {"ROWS", K},
    {"SCHEMA", K}, {"SELECT", K}, {"SEQUENCE", K}, {"SET", K}, {"TABLE", K}, {"THEN", K}, {"TIME", K},
    {"TIMESTAMP", K}, {"TRIGGER", K}, {"UNION", K}, {"UNIQUE", K}, {"UPDATE", K}, {"USING", K}, {"VALUES", K},
    {"VARCHAR", K}, {"VIEW", K}, {"WHEN", K}, {"WHERE", K}, {"WITH", K},
    {"CURRENT DEGREE", R}, {"CURRENT CLIENT_ACCTNG", R}, {"CURRENT CLIENT_APPLNAME", R},
    {"CURRENT CLIENT_PROGRAMID", R}, {"CURRENT CLIENT_USERID", R}, {"CURRENT CLIENT_WRKSTNNAME", R},
    {"QSYS2.JOB_NAME", R}, {"QSYS2.SERVER_MODE_JOB_NAME", R}, {"QSYS2.PROCESS_ID", R}, {"QSYS2.THREAD_ID", R},
    {"SYSIBM.CLIENT_HOST", R}, {"SYSIBM.CLIENT_IPADDR", R}, {"SYSIBM.CLIENT_PORT", R},
    {"SYSIBM.PACKAGE_NAME", R}, {"SYSIBM.PACKAGE_SCHEMA", R}, {"SYSIBM.PACKAGE_VERSION", R},
    {"SYSIBM.ROUTINE_SCHEMA", R}, {"SYSIBM.ROUTINE_SPECIFIC_NAME", R}, {"SYSIBM.ROUTINE_TYPE", R},
}};

} // namespace

// The span points into static storage, so it stays valid however long a caller keeps it.
std::span<const lsp::CompletionWord> sql_completion_words() noexcept { return kWords; }

} // namespace lspsql
