/*
 * Holds the CL completion words as one constant table and hands out a view of it, so nothing is
 * built or copied per call. Entries are grouped by kind: commands, then functions beginning with
 * %, then values beginning with *. The order of the entries is the order callers see.
 */
#include "lsp-cl/cl_words.hpp"

#include <array>

namespace lspcl {

namespace {

// Short names for the table's kind column. The array size is the sum of the groups, 61 + 24 + 18 =
// 103, and must follow any change: an extra entry fails to compile, a missing one leaves a
// value-initialized entry at the end.
constexpr lsp::WordKind C = lsp::WordKind::Command;
constexpr lsp::WordKind F = lsp::WordKind::BuiltInFunction;
constexpr lsp::WordKind S = lsp::WordKind::SpecialRegister;

// In the order the editor lists them: 61 commands, 24 built-in functions, 18 special values.
constexpr std::array<lsp::CompletionWord, 103> kWords{{
    {"PGM", C}, {"ENDPGM", C}, {"DCL", C}, {"DCLF", C}, {"DCLPRCOPT", C}, {"CHGVAR", C}, {"IF", C},
    {"ELSE", C}, {"DO", C}, {"ENDDO", C}, {"DOWHILE", C}, {"DOUNTIL", C}, {"DOFOR", C}, {"LEAVE", C},
    {"ITERATE", C}, {"SELECT", C}, {"WHEN", C}, {"OTHERWISE", C}, {"ENDSELECT", C}, {"GOTO", C}, {"CALL", C},
    {"CALLPRC", C}, {"TFRCTL", C}, {"RETURN", C}, {"MONMSG", C}, {"SUBR", C}, {"ENDSUBR", C}, {"CALLSUBR", C},
    {"RTNSUBR", C}, {"RCVF", C}, {"SNDF", C}, {"SNDRCVF", C}, {"WAIT", C}, {"ENDRCV", C}, {"CLOSE", C},
    {"RTVDTAARA", C}, {"CHGDTAARA", C}, {"DMPCLPGM", C}, {"SNDPGMMSG", C}, {"RCVMSG", C}, {"RMVMSG", C},
    {"RTVJOBA", C}, {"RTVSYSVAL", C}, {"RTVMBRD", C}, {"RTVOBJD", C}, {"CHKOBJ", C}, {"OVRDBF", C},
    {"OVRPRTF", C}, {"DLTOVR", C}, {"CPYF", C}, {"CLRPFM", C}, {"ADDLIBLE", C}, {"RMVLIBLE", C},
    {"CHGJOB", C}, {"SBMJOB", C}, {"CRTDTAARA", C}, {"DLTF", C}, {"ALCOBJ", C}, {"DLCOBJ", C}, {"OPNQRYF", C},
    {"CLOF", C},
    {"%SST", F}, {"%SUBSTRING", F}, {"%BIN", F}, {"%BINARY", F}, {"%SWITCH", F}, {"%ADDRESS", F},
    {"%ADDR", F}, {"%OFFSET", F}, {"%OFS", F}, {"%CHAR", F}, {"%DEC", F}, {"%INT", F}, {"%UINT", F},
    {"%LEN", F}, {"%SIZE", F}, {"%TRIM", F}, {"%TRIML", F}, {"%TRIMR", F}, {"%CHECK", F}, {"%CHECKR", F},
    {"%SCAN", F}, {"%LOWER", F}, {"%UPPER", F}, {"%PARMS", F},
    {"*CHAR", S}, {"*DEC", S}, {"*LGL", S}, {"*INT", S}, {"*UINT", S}, {"*PTR", S}, {"*EQ", S}, {"*NE", S},
    {"*GT", S}, {"*LT", S}, {"*GE", S}, {"*LE", S}, {"*AND", S}, {"*OR", S}, {"*NOT", S}, {"*CAT", S},
    {"*BCAT", S}, {"*TCAT", S},
}};

} // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const lsp::CompletionWord> cl_completion_words() { return kWords; }

} // namespace lspcl
