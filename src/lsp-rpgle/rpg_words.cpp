/*
 * Holds the fixed RPG completion words in one compile-time table and hands it out as a view, with
 * no copying or sorting. Each entry pairs the text with a word kind, and the position in the table
 * is the order in which the words are offered. Keywords take indexes 0 to 121, built-in functions
 * 122 to 187, directives 188 to 199 and special values 200 to 215, so a new word belongs inside
 * its own group.
 */
#include "lsp-rpgle/rpg_words.hpp"

#include <array>

namespace lsprpgle {

namespace {

// The one-letter names keep the table readable. This kind covers both operation codes and
// declaration words, so the two groups are told apart by position alone: 0 to 71, then 72 to 121.
constexpr lsp::WordKind K = lsp::WordKind::Keyword;
// Entries of this kind carry their leading "%", which is also a completion trigger character.
constexpr lsp::WordKind F = lsp::WordKind::BuiltInFunction;
// Entries of this kind include the leading "/", and two of them hold spaces, such as "/IF NOT
// DEFINED", so a word here is not always a single token.
constexpr lsp::WordKind D = lsp::WordKind::Directive;
// Used for the entries that begin with "*", figurative constants such as *BLANKS as well as option
// values such as *NOPASS.
constexpr lsp::WordKind S = lsp::WordKind::SpecialRegister;

// In the order the editor lists them: 72 operation codes, 50 declaration keywords and data types,
// 66 built-in functions, 12 compiler directives and 16 special values.
constexpr std::array<lsp::CompletionWord, 216> kWords{{
    {"ACQ", K}, {"BEGSR", K}, {"CALLP", K}, {"CHAIN", K}, {"CLEAR", K}, {"CLOSE", K}, {"COMMIT", K},
    {"DEALLOC", K}, {"DELETE", K}, {"DOU", K}, {"DOW", K}, {"DSPLY", K}, {"DUMP", K}, {"ELSE", K},
    {"ELSEIF", K}, {"ENDDO", K}, {"ENDFOR", K}, {"ENDIF", K}, {"ENDMON", K}, {"ENDSL", K}, {"ENDSR", K},
    {"EVAL", K}, {"EVALR", K}, {"EVAL-CORR", K}, {"EXCEPT", K}, {"EXFMT", K}, {"EXSR", K}, {"FEOD", K},
    {"FOR", K}, {"FOR-EACH", K}, {"FORCE", K}, {"IF", K}, {"IN", K}, {"ITER", K}, {"LEAVE", K}, {"LEAVESR", K},
    {"MONITOR", K}, {"NEXT", K}, {"ON-ERROR", K}, {"ON-EXIT", K}, {"OPEN", K}, {"OTHER", K}, {"OUT", K},
    {"POST", K}, {"READ", K}, {"READC", K}, {"READE", K}, {"READP", K}, {"READPE", K}, {"REL", K}, {"RESET", K},
    {"RETURN", K}, {"ROLBK", K}, {"SELECT", K}, {"SETGT", K}, {"SETLL", K}, {"SND-MSG", K}, {"SORTA", K},
    {"TEST", K}, {"UNLOCK", K}, {"UPDATE", K}, {"WHEN", K}, {"WHEN-IN", K}, {"WHEN-IS", K}, {"WRITE", K},
    {"XML-INTO", K}, {"XML-SAX", K}, {"DATA-INTO", K}, {"DATA-GEN", K}, {"SETON", K}, {"SETOFF", K},
    {"EXEC SQL", K},
    {"CTL-OPT", K}, {"DCL-C", K}, {"DCL-DS", K}, {"DCL-ENUM", K}, {"DCL-F", K}, {"DCL-PI", K}, {"DCL-PR", K},
    {"DCL-PROC", K}, {"DCL-S", K}, {"DCL-SUBF", K}, {"DCL-PARM", K}, {"END-DS", K}, {"END-ENUM", K},
    {"END-PI", K}, {"END-PR", K}, {"END-PROC", K}, {"BINDEC", K}, {"CHAR", K}, {"DATE", K}, {"FLOAT", K},
    {"GRAPH", K}, {"IND", K}, {"INT", K}, {"OBJECT", K}, {"PACKED", K}, {"POINTER", K}, {"TIME", K},
    {"TIMESTAMP", K}, {"UCS2", K}, {"UNS", K}, {"VARCHAR", K}, {"VARGRAPH", K}, {"VARUCS2", K}, {"ZONED", K},
    {"LIKE", K}, {"LIKEDS", K}, {"LIKEREC", K}, {"DIM", K}, {"INZ", K}, {"CONST", K}, {"VALUE", K},
    {"OPTIONS", K}, {"QUALIFIED", K}, {"TEMPLATE", K}, {"EXTPGM", K}, {"EXTPROC", K}, {"EXPORT", K},
    {"STATIC", K}, {"BASED", K}, {"OVERLAY", K},
    {"%ABS", F}, {"%ADDR", F}, {"%ALLOC", F}, {"%BITAND", F}, {"%BITNOT", F}, {"%BITOR", F}, {"%BITXOR", F},
    {"%CHAR", F}, {"%CHECK", F}, {"%CHECKR", F}, {"%CONCAT", F}, {"%DATE", F}, {"%DAYS", F}, {"%DEC", F},
    {"%DECH", F}, {"%DECPOS", F}, {"%DIFF", F}, {"%DIV", F}, {"%EDITC", F}, {"%EDITFLT", F}, {"%EDITW", F},
    {"%ELEM", F}, {"%EOF", F}, {"%EQUAL", F}, {"%ERROR", F}, {"%FIELDS", F}, {"%FLOAT", F}, {"%FOUND", F},
    {"%GRAPH", F}, {"%HANDLER", F}, {"%HOURS", F}, {"%INT", F}, {"%INTH", F}, {"%KDS", F}, {"%LEN", F},
    {"%LIST", F}, {"%LOOKUP", F}, {"%LOWER", F}, {"%MAX", F}, {"%MIN", F}, {"%MINUTES", F}, {"%MONTHS", F},
    {"%MSECONDS", F}, {"%NULLIND", F}, {"%OCCUR", F}, {"%OPEN", F}, {"%PARMS", F}, {"%REALLOC", F}, {"%REM", F},
    {"%REPLACE", F}, {"%SCAN", F}, {"%SCANR", F}, {"%SCANRPL", F}, {"%SECONDS", F}, {"%SIZE", F}, {"%SPLIT", F},
    {"%SQRT", F}, {"%STATUS", F}, {"%STR", F}, {"%SUBARR", F}, {"%SUBDT", F}, {"%SUBST", F}, {"%TIME", F},
    {"%TRIM", F}, {"%UPPER", F}, {"%XLATE", F},
    {"/COPY", D}, {"/INCLUDE", D}, {"/IF DEFINED", D}, {"/IF NOT DEFINED", D}, {"/ELSEIF", D}, {"/ELSE", D},
    {"/ENDIF", D}, {"/DEFINE", D}, {"/UNDEFINE", D}, {"/EOF", D}, {"/FREE", D}, {"/END-FREE", D},
    {"*ON", S}, {"*OFF", S}, {"*BLANKS", S}, {"*ZEROS", S}, {"*HIVAL", S}, {"*LOVAL", S}, {"*NULL", S},
    {"*INLR", S}, {"*OMIT", S}, {"*NOPASS", S}, {"*VARSIZE", S}, {"*STRING", S}, {"*N", S}, {"*ALL", S},
    {"*START", S}, {"*END", S},
}};

} // namespace

// The span stays valid for the whole run because the table has static storage. The array's size is
// written out by hand: when adding a word, raise it too, as one initialiser too many does not
// compile, while a size too large leaves value-initialised entries at the end that would be
// offered as words.
std::span<const lsp::CompletionWord> rpg_completion_words() { return kWords; }

} // namespace lsprpgle
