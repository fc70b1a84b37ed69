/*
 * Holds the command-definition completion words in one constant table and returns a view of it.
 * Entries run in groups: statements, then keywords, then special values beginning with *. A word
 * may occur under two kinds, as PMTCTL does, so the word alone does not identify an entry.
 */
#include "lsp-cmd/cmd_words.hpp"

#include <array>

namespace lspcmd {

namespace {

// The array size below counts the entries, 6 + 39 + 28 = 73, and must follow any change: too many
// fail to compile, too few leave value-initialized ones at the end.
constexpr lsp::WordKind C = lsp::WordKind::Command;
constexpr lsp::WordKind K = lsp::WordKind::Keyword;
constexpr lsp::WordKind S = lsp::WordKind::SpecialRegister;

// In the order the editor lists them: 6 statements, 39 keywords (PMTCTL is a statement and a
// PARM keyword, so it is listed twice), 28 special values.
constexpr std::array<lsp::CompletionWord, 73> kWords{{
    {"CMD", C}, {"PARM", C}, {"ELEM", C}, {"QUAL", C}, {"DEP", C}, {"PMTCTL", C},
    {"KWD", K}, {"TYPE", K}, {"LEN", K}, {"CONSTANT", K}, {"RSTD", K}, {"DFT", K}, {"VALUES", K}, {"REL", K},
    {"RANGE", K}, {"SPCVAL", K}, {"SNGVAL", K}, {"MIN", K}, {"MAX", K}, {"ALWUNPRT", K}, {"ALWVAR", K},
    {"PGM", K}, {"DTAARA", K}, {"FILE", K}, {"FULL", K}, {"EXPR", K}, {"VARY", K}, {"PASSATR", K},
    {"PASSVAL", K}, {"CASE", K}, {"LISTDSPL", K}, {"DSPINPUT", K}, {"CHOICE", K}, {"CHOICEPGM", K},
    {"PROMPT", K}, {"PMTCTL", K}, {"PMTCTLPGM", K}, {"KEYPARM", K}, {"INLPMTLEN", K}, {"ALWQTE", K},
    {"CTL", K}, {"NBRTRUE", K}, {"MSGID", K}, {"COND", K}, {"LGLREL", K},
    {"*CHAR", S}, {"*DEC", S}, {"*LGL", S}, {"*NAME", S}, {"*SNAME", S}, {"*CNAME", S}, {"*GENERIC", S},
    {"*PNAME", S}, {"*PATH", S}, {"*DATE", S}, {"*TIME", S}, {"*HEX", S}, {"*ZEROELEM", S}, {"*NULL", S},
    {"*INT2", S}, {"*INT4", S}, {"*UINT2", S}, {"*UINT4", S}, {"*X", S}, {"*VARNAME", S}, {"*CMDSTR", S},
    {"*CMD", S}, {"*YES", S}, {"*NO", S}, {"*NONE", S}, {"*ALL", S}, {"*SPCFD", S}, {"*UNSPFD", S},
}};

} // namespace

// Valid for the whole run, as the table has static storage.
std::span<const lsp::CompletionWord> cmd_completion_words() { return kWords; }

} // namespace lspcmd
