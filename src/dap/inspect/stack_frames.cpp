#include "dap/inspect/stack_frames.hpp"

#include <fmt/format.h>

#include "dap/source/fetch_source_view.hpp"
#include "support/white_space.hpp"

namespace dap {

std::string frame_name(const HostFrame& frame) {
  std::string joined;
  for (const std::string* part : {&frame.program, &frame.module, &frame.procedure}) {
    std::string_view text = support::trim_white_space(*part);
    if (text.empty()) continue;
    // The separator goes in only after an earlier part, so a blank module between PGM and PROC
    // leaves no doubled separator.
    if (!joined.empty()) joined += " \u203a ";
    joined += text;
  }
  return fmt::format("{} \u00b7 stmt {}", joined, frame.statement);
}

FramePage frame_page(std::size_t total, std::uint64_t start, std::optional<std::uint64_t> levels) {
  // A start past the end gives an empty page, and the subtraction below cannot wrap.
  if (start >= total) return FramePage{total, 0};
  std::size_t remaining = total - static_cast<std::size_t>(start);
  std::size_t count = remaining;
  // Comparing with what remains avoids a sum that could overflow: of 10 frames from start 4,
  // levels 20 gives 6 frames and levels 3 gives 3.
  if (levels && *levels != 0 && *levels < remaining) count = static_cast<std::size_t>(*levels);
  return FramePage{static_cast<std::size_t>(start), count};
}

json::Value frame_json(AdapterState& state, std::size_t index, const HostFrame& frame) {
  const ProgramName program{frame.library, frame.program};
  std::optional<SourceRecord> source;
  std::uint32_t line = 0;
  if (frame.has_source_view && frame.line != 0) {
    DebugModule module = fetch_source_view(state, program, frame.module, true);
    if (!module.without_source_view) {
      source = std::move(module.source);
      line = frame.line;
    }
  }
  // Also reached when the fetch above found no source view, since source is then still empty.
  if (!source && frame.statement != 0) {
    source = statement_source(program, frame.module);
    line = frame.statement;
  }
  // The id is the index plus one because read_frame_index refuses 0 and takes the one off again.
  json::Value out = json::Value::object({{"column", line != 0 ? 1 : 0},
                                         {"id", static_cast<std::uint64_t>(index) + 1},
                                         {"line", line},
                                         {"name", frame_name(frame)}});
  if (source) out.set("source", source_json(*source));
  else out.set("presentationHint", "subtle");
  return out;
}

} // namespace dap
