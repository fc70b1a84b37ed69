/*
 * Keeps the keywords in a constant array and hands out a view of it, so no list is built or copied
 * per call.
 */
#include "lsp-dds/dds_keywords.hpp"

#include <array>

namespace lspdds {

namespace {

constexpr lsp::WordKind K = lsp::WordKind::Keyword;

// The count must match the rows. Too many rows do not compile, but too few compile and leave
// value-initialized entries at the end, which callers would receive as extra words. Change the
// number together with the list. The rows are alphabetical, and nothing here sorts them, so a new
// keyword has to be inserted at its place.
constexpr std::array<lsp::CompletionWord, 105> kKeywords{{
    {"ABSVAL", K}, {"ALIAS", K}, {"ALL", K}, {"ALTSEQ", K}, {"ALWNULL", K}, {"BLINK", K}, {"CA01", K},
    {"CA03", K}, {"CA12", K}, {"CCSID", K}, {"CF01", K}, {"CF03", K}, {"CF05", K}, {"CF06", K}, {"CF12", K},
    {"CHANGE", K}, {"CHECK", K}, {"CHGINPDFT", K}, {"CMP", K}, {"COLHDG", K}, {"COLOR", K}, {"COMP", K},
    {"CONCAT", K}, {"CSRLOC", K}, {"DATE", K}, {"DATFMT", K}, {"DATSEP", K}, {"DESCEND", K}, {"DFT", K},
    {"DIGIT", K}, {"DSPATR", K}, {"DSPSIZ", K}, {"DYNSLT", K}, {"EDTCDE", K}, {"EDTWRD", K}, {"ERRMSG", K},
    {"ERRMSGID", K}, {"FCFO", K}, {"FIFO", K}, {"FLTPCN", K}, {"FORMAT", K}, {"HELP", K}, {"HIGHLIGHT", K},
    {"HLPARA", K}, {"INDARA", K}, {"INDTXT", K}, {"INVITE", K}, {"JDFTVAL", K}, {"JDUPSEQ", K}, {"JFILE", K},
    {"JFLD", K}, {"JOIN", K}, {"JREF", K}, {"LIFO", K}, {"LOCK", K}, {"MSGCON", K}, {"MSGID", K},
    {"NOALTSEQ", K}, {"OVERLAY", K}, {"PAGEDOWN", K}, {"PAGEUP", K}, {"PAGNBR", K}, {"PFILE", K},
    {"PRINT", K}, {"PUTOVR", K}, {"RANGE", K}, {"REF", K}, {"REFACCPTH", K}, {"REFFLD", K}, {"REFSHIFT", K},
    {"RENAME", K}, {"ROLLDOWN", K}, {"ROLLUP", K}, {"RTNCSRLOC", K}, {"SFL", K}, {"SFLCLR", K}, {"SFLCTL", K},
    {"SFLDSP", K}, {"SFLDSPCTL", K}, {"SFLEND", K}, {"SFLNXTCHG", K}, {"SFLPAG", K}, {"SFLRCDNBR", K},
    {"SFLSIZ", K}, {"SIGNED", K}, {"SKIPA", K}, {"SKIPB", K}, {"SPACEA", K}, {"SPACEB", K}, {"SST", K},
    {"SYSNAME", K}, {"TEXT", K}, {"TIME", K}, {"TIMFMT", K}, {"TIMSEP", K}, {"TRNTBL", K}, {"UNDERLINE", K},
    {"UNIQUE", K}, {"UNSIGNED", K}, {"USER", K}, {"VALUES", K}, {"VARLEN", K}, {"WDWBORDER", K},
    {"WINDOW", K}, {"ZONE", K},
}};

} // namespace

// The array has static storage duration, so the returned span stays valid for the whole run and
// callers may keep it.
std::span<const lsp::CompletionWord> dds_keywords() { return kKeywords; }

} // namespace lspdds
