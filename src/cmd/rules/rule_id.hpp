// The rules a command definition must satisfy, named as the checks name them. The enumerators
// follow the order of the tables in rules.toml.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cmd {

enum class RuleId : std::uint8_t {
  StatementUnknown,
  KeywordUnknown,
  ValueBad,
  CmdMissing,
  TooManyParms,
  KwdBad,
  KwdDup,
  KwdRequired,
  MaxposOver,
  TypeUnknown,
  LabelMissing,
  LabelDup,
  ElemDepth,
  QualCount,
  ElemCount,
  LenBad,
  DecLen,
  RtnvalType,
  RtnvalAttrs,
  CmdstrAttrs,
  CmdList,
  MinMax,
  DftWithMin,
  RstdValues,
  RelRange,
  RangeOrder,
  SngvalScalar,
  PmtctlMissing,
  PmtctlCtl,
  DepKwd,
  KeyparmOrder,
  ConstantAttrs,
  VaryType,
  PromptLen,
  ElemKwd,
  DepNbrtrue,
  DftType,
  LabelKind,
  QualFirst,
  CmdFirst,
  MaxposValue,
  LglrelFirst,
  GroupOrphan,
  ValueLen,
};

inline constexpr std::size_t kRuleCount = 44;

// The identifier of each rule in rules.toml, indexed by RuleId.
inline constexpr std::array<std::string_view, kRuleCount> kRuleNames = {
    "statement-unknown", "keyword-unknown", "value-bad",     "cmd-missing",    "too-many-parms",
    "kwd-bad",           "kwd-dup",         "kwd-required",  "maxpos-over",    "type-unknown",
    "label-missing",     "label-dup",       "elem-depth",    "qual-count",     "elem-count",
    "len-bad",           "dec-len",         "rtnval-type",   "rtnval-attrs",   "cmdstr-attrs",
    "cmd-list",          "min-max",         "dft-with-min",  "rstd-values",    "rel-range",
    "range-order",       "sngval-scalar",   "pmtctl-missing", "pmtctl-ctl",    "dep-kwd",
    "keyparm-order",     "constant-attrs",  "vary-type",     "prompt-len",     "elem-kwd",
    "dep-nbrtrue",       "dft-type",        "label-kind",    "qual-first",     "cmd-first",
    "maxpos-value",      "lglrel-first",    "group-orphan",  "value-len",
};
static_assert(static_cast<std::size_t>(RuleId::ValueLen) + 1 == kRuleCount);

constexpr std::string_view rule_name(RuleId id) { return kRuleNames[static_cast<std::size_t>(id)]; }

} // namespace cmd
