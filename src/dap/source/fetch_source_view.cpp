/*
 * Finds the source for a module: first in the session's table, then by asking the editor, and last
 * by falling back to statement numbers. The question goes out as an event while a channel's sender
 * waits in `pending_sources` under the request id, and the request loop blocks on the receiver.
 * Whichever source results is stored in the table, so the next call for that module returns at
 * once.
 */
#include "dap/source/fetch_source_view.hpp"

#include <chrono>
#include <string>

#include "dap/frames/output_events.hpp"
#include "support/channel.hpp"
#include "support/white_space.hpp"

namespace dap {

namespace {

std::optional<DebugModule> registered(AdapterState& state, const std::string& key) {
  auto view = state.view.lock();
  // Copied while the view is locked, since the pointer is into the table.
  if (const DebugModule* known = view->modules.find(key)) return clone_module(*known);
  return std::nullopt;
}

// One exchange with the editor: the answer, or nothing when none came in time.
std::optional<json::Value> ask_editor_for(AdapterState& state, const ProgramName& program, std::string_view module) {
  auto [sender, receiver] = support::channel<json::Value>();
  std::uint64_t id;
  {
    auto pending = state.pending_sources.lock();
    id = pending->next_id++;
    // The sender is in place before the event is written, so even an immediate answer finds its
    // id.
    pending->waiting.insert_or_assign(id, std::move(sender));
  }
  std::string program_label = std::string(support::trim_white_space(program.library)) + "/" +
                              std::string(support::trim_white_space(program.program));
  send_event(*state.output, "orvex/debugSource",
             json::Value::object({{"id", id},
                                  {"module", std::string(support::trim_white_space(module))},
                                  {"program", std::move(program_label)}}));
  auto answer = receiver.recv_until(std::chrono::steady_clock::now() + state.limits.source_wait);
  {
    auto pending = state.pending_sources.lock();
    // Done after an answer and after a timeout alike, so no entry outlives its question; erasing
    // an id that is already gone does nothing.
    pending->waiting.erase(id);
  }
  if (!answer) return std::nullopt;
  return std::move(*answer);
}

} // namespace

std::optional<SourceRecord> read_debug_source_answer(const json::Value& answer, std::string_view module) {
  if (!answer.is_object()) return std::nullopt;
  const json::Value* path = answer.find_last("path");
  const std::string* path_text = path ? path->if_string() : nullptr;
  // A missing, non-text or blank path makes the whole answer unusable, and the caller falls back
  // to statement numbers.
  if (!path_text || support::is_blank(*path_text)) return std::nullopt;
  SourceRecord source;
  const json::Value* name = answer.find_last("name");
  const std::string* name_text = name ? name->if_string() : nullptr;
  // An empty text still counts as a name; only a missing or non-text one is replaced by the
  // module's.
  source.name = name_text ? *name_text : std::string(support::trim_white_space(module));
  source.path = std::string(support::trim_white_space(*path_text));
  return source;
}

DebugModule fetch_source_view(AdapterState& state, const ProgramName& program, std::string_view module,
                              bool ask_editor) {
  std::string key = module_key(program, module);
  if (auto known = registered(state, key)) return std::move(*known);

  DebugModule fetched;
  fetched.library = program.library;
  fetched.program = program.program;
  fetched.module = std::string(support::trim_white_space(module));
  std::optional<SourceRecord> from_editor;
  // Without `ask_editor` no event is sent and nothing is waited for.
  if (ask_editor)
    if (auto answer = ask_editor_for(state, program, module)) from_editor = read_debug_source_answer(*answer, module);
  if (from_editor) {
    fetched.source = std::move(*from_editor);
  } else {
    fetched.source = statement_source(program, module);
    fetched.without_source_view = true;
  }
  {
    auto view = state.view.lock();
    view->modules.put(key, clone_module(fetched));
  }
  return fetched;
}

} // namespace dap
