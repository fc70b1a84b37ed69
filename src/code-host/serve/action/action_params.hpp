// The params records of action.run, action.cancel and action.check, with their readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/json_decode.hpp"

namespace codehost {

// What an action has the host do with its command: compile with it, or run it.
enum class ActionKind : std::uint8_t { Compile, Command };
// "compile" or "command", as the log lines show it.
std::string_view action_kind_word(ActionKind kind);

// action.run: {name, command, kind, run} or [name, command, kind(, run)]; run may be null.
struct RunParams {
  std::string name;
  std::string command;
  ActionKind kind = ActionKind::Command;
  std::optional<std::string> run;
};
json::Decoded<RunParams> read_run_params(json::Value& params);

// action.cancel: {name, run} or [name, run]; name may be left off or null and is not used.
struct RunCancelParams {
  std::optional<std::string> name;
  std::string run;
};
json::Decoded<RunCancelParams> read_run_cancel_params(json::Value& params);

// action.check: {name, command} or exactly [name, command].
struct CheckParams {
  std::string name;
  std::string command;
};
json::Decoded<CheckParams> read_check_params(json::Value& params);

} // namespace codehost
