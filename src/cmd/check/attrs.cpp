/*
 * Checks one parameter's attributes against each other, then descends into its elements or
 * qualifiers and checks those as parameters under derived names. check_attrs starts an AttrCheck,
 * whose run makes the checks in a fixed order that is also the order of the messages; a failed
 * check does not keep the later ones from running. Nested checks share the message list, the told
 * set and the line of the first parameter, and report uses the last two to drop repeats. The
 * bounds of a RANGE are compared as exact decimals, not as floating point.
 */
#include "cmd/check/attrs.hpp"

#include <algorithm>

#include "cmd-lex/text_helpers.hpp"
#include "cmd/check/value_forms.hpp"
#include "cmd/rules/rule_registry.hpp"
#include "support/decimal.hpp"
#include "support/utf8.hpp"
#include "support/white_space.hpp"

namespace cmd {

namespace {

constexpr std::uint32_t kNoLength = 0; // the type takes no LEN

// The largest LEN of each type code 0 to 22 (kNoLength: none allowed; the label codes 20 and 21
// take none either).
constexpr std::uint32_t kMaxLength[] = {32767,     256,       256,       24,        kNoLength, kNoLength,
                                        kNoLength, kNoLength, kNoLength, kNoLength, kNoLength, 11,
                                        20000,     5000,      5000,      256,       256,       5000,
                                        kNoLength, kNoLength, kNoLength, kNoLength, 256};
// The table is indexed by type code, so the build stops when its size no longer matches the last
// code, kHex.
static_assert(std::size(kMaxLength) == kHex + 1);

// The types a return variable may have.
bool is_return_type(std::uint8_t code) {
  return code == kChar || code == kDec || code == kLgl || code == kInt2 || code == kInt4 || code == kUint2 ||
         code == kUint4 || code == kX;
}

bool is_text_type(std::uint8_t code) {
  return code == kChar || code == kName || code == kGeneric || code == kPname || code == kSname || code == kCname;
}

std::uint32_t default_length(std::uint8_t code) { return code == kChar || code == kPname ? 32 : 10; }

// -1, 0 or 1 as a is below, equal to or above b.
int compare_magnitudes(const support::Decimal& a, const support::Decimal& b) {
  std::size_t scale = std::max(a.scale, b.scale);
  // Both numbers are brought to the larger scale, so that 1.5 and 1.25 compare as 150 and 125. The
  // longer digit sequence is then the larger number, which holds only without leading zeros; at
  // equal length the loop starts from the most significant end, stored last.
  auto x = support::Decimal::shift(a.digits, scale - a.scale);
  auto y = support::Decimal::shift(b.digits, scale - b.scale);
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  for (std::size_t i = x.size(); i-- > 0;)
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  return 0;
}

// The default split at white space into values, empty pieces skipped.
std::vector<std::string_view> split_at_white_space(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0, pos = 0;
  while (pos < text.size()) {
    std::size_t here = pos;
    char32_t c = support::next_utf8_char(text, pos);
    if (support::is_white_space(c)) {
      // In "a  b" the second space finds here equal to start, so no empty piece is added between
      // the two values.
      if (here > start) pieces.push_back(text.substr(start, here - start));
      start = pos;
    }
  }
  if (text.size() > start) pieces.push_back(text.substr(start));
  return pieces;
}

// Made and run within one expression. It holds references to the parameter, the name, the label
// set, the told set and the output, so all of them must outlive the call to run.
class AttrCheck {
public:
  AttrCheck(const ParmDefinition& p, const std::string& name, std::uint32_t level, std::uint64_t top_line,
            const std::unordered_set<std::string_view>& pmtctl_labels, ToldMessages& told, std::vector<CmdMessage>& out)
      : p_(p), name_(name), level_(level), top_line_(top_line), pmtctl_labels_(pmtctl_labels), told_(told), out_(out) {}

  void run() {
    length();
    return_value();
    command_types();
    // MAX must lie between 1 and 300 and MIN may not exceed it, so MIN 2 with MAX 1 is reported.
    if (p_.max == 0 || p_.max > 300 || p_.min > p_.max)
      report(RuleId::MinMax, {std::to_string(p_.min), std::to_string(p_.max), name_});
    if (p_.min > 0 && p_.dft) report(RuleId::DftWithMin, {name_});
    std::uint8_t code = p_.type.code;
    if (p_.dft && (code == kVarname || code == kZeroelem || code == kNull)) report(RuleId::DftType, {name_});
    value_lengths();
    // REL and RANGE do not count here: RSTD needs at least one entry in VALUES, SPCVAL or SNGVAL.
    if (p_.rstd && p_.values.empty() && p_.spcval.empty() && p_.sngval.empty()) report(RuleId::RstdValues, {name_});
    if (p_.rel.value && p_.range) report(RuleId::RelRange, {name_});
    if (p_.range && range_descends(p_.range->first, p_.range->second)) report(RuleId::RangeOrder, {name_});
    if (!p_.type.is_label() && !p_.is_list() && !p_.sngval.empty()) report(RuleId::SngvalScalar, {name_});
    // A constant excludes a default and a return value. Its text must be among the listed values
    // only when RSTD or VALUES restricts the parameter; otherwise its text is not checked.
    if (p_.constant && (p_.dft || p_.rtnval || ((p_.rstd || !p_.values.empty()) && !allows(*p_.constant))))
      report(RuleId::ConstantAttrs, {name_});
    // A length prefix fits the value of every character type, the name types included.
    if (p_.vary != 2 && !is_text_type(code)) report(RuleId::VaryType, {name_});
    if (p_.prompt && character_count(p_.prompt->text) > 30) report(RuleId::PromptLen, {name_});
    if (p_.pmtctl.kind == PmtctlRef::Kind::Label && !pmtctl_labels_.contains(p_.pmtctl.label))
      report(RuleId::PmtctlMissing, {p_.pmtctl.label, name_});
    members();
  }

private:
  // Every message about the parameter is placed on its statement. A statement of a group keeps
  // only the first message of each identifier: it is checked once per use of its group.
  void report(RuleId rule, std::initializer_list<std::string_view> details) {
    CmdMessage message = rule_message(rule, details);
    // The line test comes first, so messages on the first parameter's own statement never enter
    // told_. For another line, emplace both asks and records: a second message with the same
    // identifier there is dropped, even if it names a different parameter.
    if (p_.line != top_line_ && !told_.emplace(message.msgid, p_.line).second) return;
    out_.push_back(with_line_prefix(std::move(message), p_.line));
  }

  void length() {
    if (!p_.len.given) return;
    std::uint32_t l = p_.len.length;
    std::uint8_t code = p_.type.code;
    // DEC has its own rule because its length comes with decimals: 5 with 2 passes, 5 with 6 does
    // not. For the other types the bound on code is tested before the table is read with it.
    if (code == kDec) {
      if (l < 1 || l > 24 || p_.len.decimals > l)
        report(RuleId::DecLen, {std::to_string(l), std::to_string(p_.len.decimals)});
    } else if (code >= std::size(kMaxLength) || kMaxLength[code] == kNoLength || l == 0 || l > kMaxLength[code]) {
      report(RuleId::LenBad, {p_.type.text(), std::to_string(l)});
    }
  }

  // Whether the value is one of those the parameter lists: VALUES, or what SPCVAL and SNGVAL
  // take, as CONSTANT(*NO) with RSTD(*YES) SPCVAL((*NO)).
  bool allows(std::string_view value) const {
    auto is_value = [&](const SpecialValue& v) { return v.from == value; };
    return std::find(p_.values.begin(), p_.values.end(), value) != p_.values.end() ||
           std::any_of(p_.spcval.begin(), p_.spcval.end(), is_value) ||
           std::any_of(p_.sngval.begin(), p_.sngval.end(), is_value);
  }

  bool has_value_lists() const {
    return !p_.values.empty() || p_.rel.value || p_.range || !p_.spcval.empty() || !p_.sngval.empty();
  }

  void return_value() {
    if (!p_.rtnval) return;
    std::uint8_t code = p_.type.code;
    // Both messages can appear for one parameter, since the type and the conflicting attributes
    // are judged separately.
    if (!is_return_type(code)) report(RuleId::RtnvalType, {name_, p_.type.text()});
    if (p_.dft || has_value_lists()) report(RuleId::RtnvalAttrs, {name_});
  }

  void command_types() {
    if (p_.type.code == kCmd && p_.is_list()) report(RuleId::CmdList, {name_});
    if (p_.type.code == kCmdstr && (p_.is_list() || p_.rstd || has_value_lists())) report(RuleId::CmdstrAttrs, {name_});
  }

  void value_lengths() {
    if (!is_text_type(p_.type.code)) return;
    // Without LEN the limit is 32 for CHAR and PNAME and 10 for the other text types.
    std::uint32_t limit = p_.len.given ? p_.len.length : default_length(p_.type.code);
    // Reports the value and returns true when it is over the limit. The callers below return at
    // once on true, so a parameter gets at most one such message from this method.
    auto too_long = [&](std::string_view v) {
      auto value = cmdlex::cmd_value_too_long(p_.spcval, p_.sngval, limit, v);
      if (value) report(RuleId::ValueLen, {name_, *value, std::to_string(limit)});
      return value.has_value();
    };
    if (p_.dft) {
      const std::string& dft = *p_.dft;
      // An unquoted default of a list holds several values, each measured alone: "*NONE LIBRARY1"
      // counts as 5 and 8 characters, not 14. A quoted one is measured whole.
      if (!p_.is_list() || dft.starts_with('\'')) {
        if (too_long(dft)) return;
      } else {
        for (std::string_view piece : split_at_white_space(dft))
          if (too_long(piece)) return;
      }
    }
    for (const std::string& v : p_.values)
      if (too_long(v)) return;
    for (const auto* list : {&p_.spcval, &p_.sngval})
      for (const SpecialValue& s : *list)
        if (!s.to && too_long(s.from)) return;
  }

  void members() {
    if (p_.type.code == kElemLabel) {
      // Only a list adds a level; a plain element group stays at that of its parent. A list
      // parameter at level 1 puts its elements at 2, a list among those gives 3, and a further
      // list inside gives 4, which is reported.
      std::uint32_t level = level_ + (p_.is_list() ? 1 : 0);
      if (level > 3) report(RuleId::ElemDepth, {name_});
      if (p_.members.size() > 300) report(RuleId::ElemCount, {p_.type.label});
      std::size_t i = 0;
      // The derived names grow with the nesting, as in "K element 2 element 1". The temporary
      // string lives until the end of the full expression, so run can still read it through name_.
      for (const ParmDefinition& m : p_.members)
        AttrCheck(m, name_ + " element " + std::to_string(++i), level, top_line_, pmtctl_labels_, told_, out_).run();
    } else if (p_.type.code == kQualLabel) {
      if (p_.members.size() > 5) report(RuleId::QualCount, {name_});
      std::string qualifier = name_ + " qualifier";
      for (const ParmDefinition& m : p_.members) {
        // The first qualifier that is not of a text type ends the loop: the message goes to the
        // parent's statement, and neither this qualifier nor the following ones are checked.
        if (!is_text_type(m.type.code)) {
          report(RuleId::QualFirst, {name_});
          break;
        }
        AttrCheck(m, qualifier, level_, top_line_, pmtctl_labels_, told_, out_).run();
      }
    }
  }

  const ParmDefinition& p_;
  const std::string& name_;
  std::uint32_t level_;
  std::uint64_t top_line_; // the statement of the parameter first checked, which keeps all its messages
  const std::unordered_set<std::string_view>& pmtctl_labels_;
  ToldMessages& told_;
  std::vector<CmdMessage>& out_;
};

} // namespace

bool range_descends(std::string_view lower, std::string_view upper) {
  auto a = support::Decimal::parse(lower);
  auto b = support::Decimal::parse(upper);
  if (!a || !b) return false;
  // With different signs the range descends exactly when the upper bound is the negative one. With
  // two negatives the order of magnitudes turns round: -5 to -3 compares 5 with 3 and does not
  // descend.
  if (a->negative != b->negative) return b->negative; // zero is never negative
  int order = compare_magnitudes(*a, *b);
  return a->negative ? order < 0 : order > 0;
}

void check_attrs(const ParmDefinition& parm, const std::string& name, std::uint32_t level,
                 const std::unordered_set<std::string_view>& pmtctl_labels, ToldMessages& told,
                 std::vector<CmdMessage>& diagnostics) {
  // The parameter's own line becomes the top line, which members inherit unchanged at every depth.
  AttrCheck(parm, name, level, parm.line, pmtctl_labels, told, diagnostics).run();
}

} // namespace cmd
