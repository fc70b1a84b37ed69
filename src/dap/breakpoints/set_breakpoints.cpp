/*
 * Answers a `setBreakpoints` request in three steps: the source path becomes a key, the key picks
 * a module from the shared state, and the module's whole breakpoint list goes to the host. A
 * failure at any step ends in the same all-unverified answer, which differs only in its message.
 * The `view` and `session` locks are taken one after the other and never nested.
 */
#include "dap/breakpoints/set_breakpoints.hpp"

#include <fmt/format.h>

#include "dap/host/adapter_error_from_host.hpp"
#include "dap/source/source_key.hpp"

namespace dap {

namespace {

constexpr std::string_view kNoSourceView =
    "This module has no source view: compile it with DBGVIEW(*SOURCE) to set breakpoints in its source.";
constexpr std::string_view kNoModule =
    "No program under debug was compiled from this source: add its program to \"programs\".";
constexpr std::string_view kNoSession = "no debug session: launch or attach first";

// The counter lives in the shared state and only moves forward, so setting the same source again
// gives its breakpoints new ids.
std::uint64_t next_id(AdapterState& state) { return state.next_breakpoint_id.fetch_add(1); }

json::Value answer(json::Array breakpoints) {
  return json::Value::object({{"breakpoints", json::Value(std::move(breakpoints))}});
}

// Gives a copy, because the lock on `view` ends with this function while the caller still needs
// the module for the host call.
std::optional<DebugModule> module_of(AdapterState& state, const std::string& key) {
  auto view = state.view.lock();
  for (const DebugModule& module : view->modules.in_order())
    if (source_key(module.source.path) == key) return clone_module(module);
  return std::nullopt;
}

} // namespace

json::Value reject_breakpoints(AdapterState& state, const SetBreakpointsArgs& args, std::string_view message) {
  json::Array out;
  out.reserve(args.breakpoints.size());
  for (const RequestedBreakpoint& b : args.breakpoints)
    out.push_back(json::Value::object({{"id", next_id(state)},
                                       {"line", b.line},
                                       {"message", message},
                                       {"source", args.source},
                                       {"verified", false}}));
  return answer(std::move(out));
}

json::Value set_source_breakpoints(AdapterState& state, const SetBreakpointsArgs& args) {
  std::string key = source_key(args.path);
  std::optional<DebugModule> module = module_of(state, key);
  if (!module) {
    // No module matched in either case; a key that begins with the statement scheme and a colon
    // gets the message about the missing view, any other key the one about the missing program.
    bool statement_source = key.starts_with(fmt::format("{}:", kStatementScheme));
    return reject_breakpoints(state, args, statement_source ? kNoSourceView : kNoModule);
  }
  if (module->without_source_view) return reject_breakpoints(state, args, kNoSourceView);

  // Starts as the no-session failure, so an empty `session` needs no branch of its own.
  std::expected<std::vector<std::uint32_t>, std::string> placed = std::unexpected(std::string(kNoSession));
  {
    auto held = state.session.lock();
    if (*held) {
      auto lines = (*held)->set_breakpoints(ipc::ObjectName{module->library, module->program}, module->module,
                                            args.breakpoints);
      if (lines) placed = std::move(*lines);
      else placed = std::unexpected(adapter_error_from_host(lines.error()).message);
    }
  }
  if (!placed) return reject_breakpoints(state, args, placed.error());

  json::Array out;
  out.reserve(args.breakpoints.size());
  for (std::size_t i = 0; i < args.breakpoints.size(); ++i) {
    std::uint32_t line = i < placed->size() ? (*placed)[i] : args.breakpoints[i].line;
    out.push_back(json::Value::object(
        {{"id", next_id(state)}, {"line", line}, {"source", args.source}, {"verified", true}}));
  }
  return answer(std::move(out));
}

} // namespace dap
