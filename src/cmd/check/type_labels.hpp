// Resolving parameter types that name a label: a parameter whose TYPE names an ELEM or QUAL
// group takes that group's statements as its elements or qualifiers, resolved in turn.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cmd/model/definition.hpp"

namespace cmd {

// Labels are followed at depths 0 to 4; a label met at depth 5 is "elem-depth".
inline constexpr std::uint32_t kMaxLabelDepth = 5;
// The most group members one definition may take in over all its parameters. Nested groups
// multiply (five chained groups of 30 elements would ask for 25 million); no real definition
// comes near this (99 parameters of 300-element lists take 29,700).
inline constexpr std::size_t kMemberBudget = 65536;

// Resolves the label types of every parameter, in order, reporting into diagnostics, each on the
// statement whose TYPE names the label: "elem-depth", "label-kind", "label-missing", and
// "elem-count" with the parameter's label when its members would pass the budget, which ends the
// resolution.
void resolve_type_labels(std::vector<ParmDefinition>& parms, const std::vector<LabelGroup>& groups,
                         const std::unordered_set<std::string>& pmtctl_labels, std::vector<CmdMessage>& diagnostics);

} // namespace cmd
