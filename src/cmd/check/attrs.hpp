// How the attributes of one parameter fit together, and the shape of its elements and
// qualifiers, which are checked as parameters of their own under derived names.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cmd/model/definition.hpp"

namespace cmd {

// The messages already told about statements of ELEM and QUAL groups, by identifier and line.
using ToldMessages = std::set<std::pair<std::string, std::uint64_t>>;

// Appends the diagnostics of the parameter (named name, at list level `level`; a top-level
// parameter is its KWD at level 1) and then those of its members, each with the "Line n: " prefix
// of the statement it is about. pmtctl_labels: the labels of the definition's PMTCTL statements.
// The parameter's own statement keeps all of its messages; a member's statement, checked again
// for each use of its group, gets a message only when its identifier is not yet in told on that
// line, and adds it there.
void check_attrs(const ParmDefinition& parm, const std::string& name, std::uint32_t level,
                 const std::unordered_set<std::string_view>& pmtctl_labels, ToldMessages& told,
                 std::vector<CmdMessage>& diagnostics);

// Whether the lower bound of a RANGE is above the upper one, both read as exact decimals; false
// when either is not a number.
bool range_descends(std::string_view lower, std::string_view upper);

} // namespace cmd
