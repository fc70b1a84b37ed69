// The model of one command definition while it is read and checked: the command, its parameters
// with their elements and qualifiers, the DEP and PMTCTL statements, the labelled groups of ELEM
// and QUAL statements, and the builder that one analysis fills.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cmd-lex/message.hpp"
#include "cmd-lex/text_helpers.hpp"

namespace cmd {

using cmdlex::CmdMessage;
using cmdlex::QualifiedName;
using cmdlex::SpecialValue;

// Type codes of a parameter: 0 to 19 and 22 are the TYPE values below; 20 is a label (an ELEM
// group, or a label not yet resolved), 21 a label resolved to a QUAL group.
inline constexpr std::array<std::string_view, 20> kTypeValues = {
    "*CHAR", "*NAME",   "*GENERIC", "*DEC",  "*LGL",   "*INT2",  "*INT4",  "*UINT2", "*UINT4",    "*DATE",
    "*TIME", "*VARNAME", "*CMD",    "*CMDSTR", "*PNAME", "*SNAME", "*CNAME", "*X",    "*ZEROELEM", "*NULL"};
inline constexpr std::string_view kHexTypeValue = "*HEX"; // code 22
enum TypeCode : std::uint8_t {
  kChar = 0, kName = 1, kGeneric = 2, kDec = 3, kLgl = 4, kInt2 = 5, kInt4 = 6, kUint2 = 7, kUint4 = 8,
  kDate = 9, kTime = 10, kVarname = 11, kCmd = 12, kCmdstr = 13, kPname = 14, kSname = 15, kCname = 16,
  kX = 17, kZeroelem = 18, kNull = 19, kElemLabel = 20, kQualLabel = 21, kHex = 22,
};

// The code of a TYPE value ("*CHAR" ... "*NULL", "*HEX"), or none.
std::optional<std::uint8_t> type_code(std::string_view value);

struct ParmType {
  std::uint8_t code = kChar;
  std::string label; // codes 20 and 21 only

  bool is_label() const { return code == kElemLabel || code == kQualLabel; }
  // The TYPE value, or the label for the label codes.
  std::string_view text() const;
  bool operator==(const ParmType&) const = default;
};

struct PromptText {
  std::string text;
  std::uint16_t number_given = 0; // 0 or 1
  std::uint16_t number = 0;
  bool operator==(const PromptText&) const = default;
};

struct Relation {
  std::uint8_t code = 0; // cmd_relation_code
  std::optional<std::string> value;
  bool operator==(const Relation&) const = default;
};

struct PmtctlRef {
  enum class Kind : std::uint8_t { None, Pmtrqs, Label };
  Kind kind = Kind::None;
  std::string label; // Label only
  bool operator==(const PmtctlRef&) const = default;
};

struct Choice {
  enum class Kind : std::uint8_t { Values, None, Pgm, Text };
  Kind kind = Kind::Values;
  std::string text; // Text only
  bool operator==(const Choice&) const = default;
};

struct Length {
  std::uint32_t given = 0; // 0 or 1
  std::uint32_t length = 0;
  std::uint8_t decimals = 0;
  bool operator==(const Length&) const = default;
};

struct ListDisplay {
  std::uint16_t given = 0; // 0 is *LEN
  std::uint16_t value = 0;
  bool operator==(const ListDisplay&) const = default;
};

struct InitialPromptLength {
  static constexpr std::uint16_t kCalc = 0, kPwd = 1, kNumber = 2, kNotGiven = 0xFFFF;
  std::uint16_t kind = kNotGiven;
  std::uint16_t number = 0;
  bool operator==(const InitialPromptLength&) const = default;
};

struct ParmDefinition;

// The elements or qualifiers of a parameter whose type names a group. Resolved members never
// change, so parameters that name the same group share one list instead of copies of it.
class MemberList {
public:
  MemberList() = default;
  explicit MemberList(std::shared_ptr<const std::vector<ParmDefinition>> members) : members_(std::move(members)) {}

  std::size_t size() const;
  bool empty() const { return size() == 0; }
  const ParmDefinition& operator[](std::size_t i) const;
  const ParmDefinition* begin() const;
  const ParmDefinition* end() const;
  bool operator==(const MemberList& other) const;

private:
  std::shared_ptr<const std::vector<ParmDefinition>> members_;
};

// One PARM, ELEM or QUAL statement. The defaults are those of a statement that names none of
// the keywords.
struct ParmDefinition {
  ParmType type;                     // TYPE
  std::string kwd;                   // KWD
  std::vector<std::string> values;   // VALUES
  std::vector<SpecialValue> spcval;  // SPCVAL
  std::vector<SpecialValue> sngval;  // SNGVAL
  MemberList members;                // filled by label resolution
  std::optional<std::string> dft;    // DFT
  std::optional<std::pair<std::string, std::string>> range; // RANGE (lower, upper)
  std::optional<QualifiedName> choicepgm;                   // CHOICEPGM
  std::optional<QualifiedName> pmtctlpgm;                   // PMTCTLPGM
  std::optional<PromptText> prompt;                         // PROMPT
  std::optional<std::string> constant;                      // CONSTANT
  Relation rel;                                             // REL
  PmtctlRef pmtctl;                                         // PMTCTL
  Choice choice;                                            // CHOICE
  Length len;                                               // LEN
  ListDisplay listdspl;                                     // LISTDSPL
  InitialPromptLength inlpmtlen;                            // INLPMTLEN
  std::uint16_t min = 0;                                    // MIN
  std::uint16_t max = 1;                                    // MAX
  bool rtnval = false;                                      // RTNVAL
  bool rstd = false;                                        // RSTD
  bool alwunprt = false;                                    // ALWUNPRT
  bool alwvar = true;                                       // ALWVAR
  bool pgm = false;                                         // PGM
  bool dtaara = false;                                      // DTAARA
  bool full = false;                                        // FULL
  bool expr = false;                                        // EXPR
  bool passatr = false;                                     // PASSATR
  bool passval_null = false;                                // PASSVAL(*NULL)
  bool case_mixed = false;                                  // CASE(*MIXED)
  bool keyparm = false;                                     // KEYPARM
  std::uint8_t vary = 2;     // VARY: 0 *YES (alone or *INT2), 1 *YES *INT4, 2 *NO
  std::uint8_t dspinput = 0; // DSPINPUT: 0 *YES, 1 *PROMPT, 2 *NO
  std::uint8_t file = 0;     // FILE: 0 *NO, 1 *IN, 2 *OUT, 3 *UPD, 4 *INOUT, 5 *UNSPFD
  std::uint64_t line = 0;    // the first record of its statement, where its messages are placed

  // A list: more than one value may be given.
  bool is_list() const { return max >= 2; }
  bool operator==(const ParmDefinition&) const = default;
};

struct DepRelation {
  std::uint8_t code = 0;
  std::string value;
  bool operator==(const DepRelation&) const = default;
};

// One term of a DEP statement: a parameter keyword, alone or with a relation.
struct DepTerm {
  std::string keyword;
  std::optional<DepRelation> relation;
  bool operator==(const DepTerm&) const = default;
};

struct NbrTrue {
  static constexpr std::uint8_t kAll = 0, kNone = 1, kRelation = 2;
  std::uint8_t kind = kAll;
  std::uint8_t code = 0;   // kind 2
  std::uint16_t count = 0; // kind 2
  bool operator==(const NbrTrue&) const = default;
};

struct DepDefinition {
  std::vector<DepTerm> parms;       // PARM
  std::optional<std::string> msgid; // MSGID
  std::optional<DepTerm> ctl;       // CTL; absent: the dependency always applies
  NbrTrue nbrtrue;                  // NBRTRUE
  std::uint64_t line = 0;           // the first record of the statement
  bool operator==(const DepDefinition&) const = default;
};

struct PmtctlCondition {
  std::uint8_t code = 0;
  std::string value;
  bool operator==(const PmtctlCondition&) const = default;
};

struct PmtctlDefinition {
  std::string label;
  std::string ctl;                    // CTL
  std::vector<PmtctlCondition> conds; // COND
  NbrTrue nbrtrue;                    // NBRTRUE
  std::uint8_t lglrel = 2;            // LGLREL: 0 *AND, 1 *OR, 2 not given
  std::uint64_t line = 0;             // the first record of the statement
  bool operator==(const PmtctlDefinition&) const = default;
};

inline constexpr std::uint16_t kAllowAll = 0x1FF;
inline constexpr std::uint8_t kModeAll = 7;

struct CommandDefinition {
  std::string name;
  std::string prompt;
  std::string text;
  QualifiedName msgf{"QCPFMSG", "*LIBL"};
  std::vector<ParmDefinition> parms;
  std::vector<DepDefinition> deps;
  std::vector<PmtctlDefinition> pmtctls;
  std::optional<QualifiedName> vldckr;
  std::optional<QualifiedName> pmtovrpgm;
  std::optional<QualifiedName> pmtfile;
  std::optional<std::string> prdlib;
  std::optional<std::string> curlib;
  std::optional<QualifiedName> hlppnlgrp;
  std::optional<std::string> hlpid;
  std::optional<std::uint8_t> maxpos; // 0 to 99
  // *BATCH 0x1, *INTERACT 0x2, *BPGM 0x4, *IPGM 0x8, *BREXX 0x10, *IREXX 0x20, *EXEC 0x40,
  // *BMOD 0x80, *IMOD 0x100
  std::uint16_t allow = kAllowAll;
  std::uint8_t thdsafe = 0;      // 0 *NO, 1 *COND, 2 *YES
  std::uint8_t mode = kModeAll;  // *PROD 0x1, *DEBUG 0x2, *SERVICE 0x4
  bool operator==(const CommandDefinition&) const = default;
};

// One labelled run of ELEM or QUAL statements.
struct LabelGroup {
  std::string label;
  std::vector<ParmDefinition> members; // the opening statement first
  std::uint64_t line = 0;              // the opening statement's line
  bool is_qual = false;
  bool operator==(const LabelGroup&) const = default;
};

// The message with "Line <line>: " in front of its text: how a statement's diagnostic names its
// statement (the analysis entry reads the line back from it).
CmdMessage with_line_prefix(CmdMessage message, std::uint64_t line);

// The line of a statement's message read back from its text "Line <n>: <rest>" (n: an optional
// "+" and digits, within 32 bits) with the rest of the text; none when the text has no such prefix.
std::optional<std::pair<std::uint32_t, std::string_view>> cmd_line_prefix(std::string_view text);

// The state of one analysis.
struct DefinitionBuilder {
  CommandDefinition definition;
  std::vector<CmdMessage> diagnostics;
  std::vector<LabelGroup> groups;
  std::optional<std::string> pmtctl_label;
  bool cmd_seen = false;
  // The labels of groups and of PMTCTL statements so far, for the duplicate test.
  std::unordered_set<std::string> group_labels;
  std::unordered_set<std::string> pmtctl_labels;

  // Files a statement's diagnostic: its text gets the prefix "Line <line>: ".
  void push_line_diagnostic(CmdMessage message, std::uint64_t line);
};

} // namespace cmd
