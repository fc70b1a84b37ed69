#pragma once

namespace codehost {

// The debug-adapter mode on standard input and output; gives the exit status.
int dap_main();

} // namespace codehost
