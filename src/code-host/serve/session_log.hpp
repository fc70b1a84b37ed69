// The serve layer's log lines: through the one log slot, at info or warn. The serve sink writes
// each as "[info] "/"[warn] " and the text on standard error and mirrors it as host.log.
#pragma once

#include <string_view>

#include "support/log.hpp"

namespace codehost {

inline void log_line(bool warn, std::string_view text) { support::log(warn ? support::kLogWarn : support::kLogInfo, text); }

} // namespace codehost
