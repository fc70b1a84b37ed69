#include "cmd/check/type_labels.hpp"

#include <map>
#include <memory>

#include "cmd/rules/rule_registry.hpp"

namespace cmd {

namespace {

// Two passes per parameter. The walk goes through the groups as if every member were copied:
// it counts the copies against the budget and reports in the order of a copying resolution.
// The build then gives each parameter its members, sharing one resolved list per group and
// depth, so memory stays proportional to the source.
class Resolver {
public:
  Resolver(const std::vector<LabelGroup>& groups, const std::unordered_set<std::string>& pmtctl_labels,
           std::vector<CmdMessage>& diagnostics)
      : pmtctl_labels_(pmtctl_labels), diagnostics_(diagnostics) {
    for (const LabelGroup& g : groups) by_label_.insert_or_assign(g.label, &g); // the later group wins
  }

  // The label named by the TYPE of the statement at `line`. False when the budget ran out.
  bool walk(const std::string& label, std::uint32_t depth, std::uint64_t line) {
    if (depth >= kMaxLabelDepth) {
      diagnostics_.push_back(with_line_prefix(rule_message(RuleId::ElemDepth, {label}), line));
      return true;
    }
    auto found = by_label_.find(label);
    if (found == by_label_.end()) {
      bool pmtctl = pmtctl_labels_.contains(label);
      diagnostics_.push_back(
          with_line_prefix(rule_message(pmtctl ? RuleId::LabelKind : RuleId::LabelMissing, {label}), line));
      return true;
    }
    const LabelGroup& group = *found->second;
    if (group.members.size() > kMemberBudget - copies_) return false;
    copies_ += group.members.size();
    for (const ParmDefinition& m : group.members)
      if (m.type.is_label() && !walk(m.type.label, depth + 1, m.line)) return false;
    return true;
  }

  void build(ParmDefinition& parm, std::uint32_t depth) {
    if (!parm.type.is_label() || depth >= kMaxLabelDepth) return;
    auto found = by_label_.find(parm.type.label);
    if (found == by_label_.end()) return;
    const LabelGroup& group = *found->second;
    parm.type.code = group.is_qual ? kQualLabel : kElemLabel;
    parm.members = resolved(group, depth);
  }

private:
  MemberList resolved(const LabelGroup& group, std::uint32_t depth) {
    auto key = std::pair(&group, depth);
    if (auto it = memo_.find(key); it != memo_.end()) return it->second;
    auto members = std::make_shared<std::vector<ParmDefinition>>(group.members);
    for (ParmDefinition& m : *members) build(m, depth + 1);
    MemberList list(std::move(members));
    memo_.emplace(key, list);
    return list;
  }

  const std::unordered_set<std::string>& pmtctl_labels_;
  std::vector<CmdMessage>& diagnostics_;
  std::unordered_map<std::string, const LabelGroup*> by_label_;
  std::map<std::pair<const LabelGroup*, std::uint32_t>, MemberList> memo_;
  std::size_t copies_ = 0;
};

} // namespace

void resolve_type_labels(std::vector<ParmDefinition>& parms, const std::vector<LabelGroup>& groups,
                         const std::unordered_set<std::string>& pmtctl_labels, std::vector<CmdMessage>& diagnostics) {
  Resolver resolver(groups, pmtctl_labels, diagnostics);
  for (ParmDefinition& parm : parms) {
    if (!parm.type.is_label()) continue;
    if (!resolver.walk(parm.type.label, 0, parm.line)) {
      diagnostics.push_back(with_line_prefix(rule_message(RuleId::ElemCount, {parm.type.label}), parm.line));
      return;
    }
    resolver.build(parm, 0);
  }
}

} // namespace cmd
