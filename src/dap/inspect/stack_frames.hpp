// The stopped job's call stack as the editor shows it: each host frame gets a name, and the
// source and line of its module's source view, of its statement numbers, or none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dap/host/debug_session.hpp"
#include "dap/state/adapter_state.hpp"
#include "support/json.hpp"

namespace dap {

// "PGM › MOD › PROC · stmt 12": the trimmed parts that are not empty, then the statement.
std::string frame_name(const HostFrame& frame);

// The frames answered for `startFrame` and `levels` (absent or 0: all that remain): the range
// [first, first + count) of a stack of `total` frames.
struct FramePage {
  std::size_t first = 0;
  std::size_t count = 0;
};
FramePage frame_page(std::size_t total, std::uint64_t start, std::optional<std::uint64_t> levels);

// The DAP stack frame of the host's frame at `index`. A frame with a source view and a line
// asks the editor for its module's source (once per module, up to the state's source wait).
json::Value frame_json(AdapterState& state, std::size_t index, const HostFrame& frame);

} // namespace dap
