// ASCII-only case handling: the command languages fold the letters a-z and nothing else.
#pragma once

#include "support/ascii.hpp"

namespace cmdlex {

using support::ascii_iequals;
using support::ascii_upper;

} // namespace cmdlex
