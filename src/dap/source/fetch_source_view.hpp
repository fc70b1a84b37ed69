// The source the editor shows for a module under debug. For a module with a source view the
// adapter asks the editor once, with the event `orvex/debugSource`, which local file it was
// compiled from, and waits a bounded time (the state's source wait) for the answer that the
// stdin reader delivers; otherwise, or without a usable answer in time, the module is shown by
// statement numbers. The first result for a module stays for the rest of the session.
#pragma once

#include <optional>
#include <string_view>

#include "dap/launch/program_name.hpp"
#include "dap/source/debug_module.hpp"
#include "dap/state/adapter_state.hpp"
#include "support/json.hpp"

namespace dap {

// Runs on the request loop; holds no lock while it waits.
DebugModule fetch_source_view(AdapterState& state, const ProgramName& program, std::string_view module,
                              bool ask_editor);

// The editor's answer (the `arguments` of its `orvex/debugSource` request) as the module's source:
// nothing unless it is an object whose `path` is text that is not blank. The name is `name` when
// it is text, else the trimmed module name.
std::optional<SourceRecord> read_debug_source_answer(const json::Value& answer, std::string_view module);

} // namespace dap
