// What a stopped job shows the test host's debugger beyond its running module: the frames that
// called it, the variables of each frame and the members of its structures, whether an
// assignment may change a value, and the requests the host refuses with a message.
//
// The top frame is always the running module at its current line (in its source view when it
// has one, else by statement with line 0); frame 0's locals begin with COUNT, the current line.
// An Eval of a name answers "NAME = value"; an Eval of "NAME = V" sets NAME to V when the
// scenario is `assignable` and is refused otherwise.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tev-client/debug/debug_records.hpp"
#include "tev-client/protocol/request_kind.hpp"
#include "tev-client/protocol/status.hpp"

namespace testhost {

struct HostRefusal {
  tev::Status status = tev::Status::Error;
  std::string id;
  std::string text;
};

struct DebugScenario {
  std::vector<tev::StackFrame> callers; // frames 1, 2, ... under the running module
  // Local variables by frame index (first, second, third, flag = name, type, value, structured).
  std::map<std::int32_t, std::vector<tev::DebugVariable>> locals;
  // The members of a structured variable, by the name the Variables filter gives.
  std::map<std::string, std::vector<tev::DebugVariable>> members;
  bool assignable = true;
  // Stack, Variables and Eval answer this instead.
  std::map<tev::RequestKind, HostRefusal> refusals;

  // The stack and variables of a job stopped deep in ORDERS: frames with and without a source
  // view and line, with empty parts; a structure DS whose members are named in every way the
  // editor's names must cope with.
  static DebugScenario inspect();
  // By name: "default" (no callers, COUNT only), "inspect", "locked" (inspect, no assignment),
  // "refusing" (inspect; Stack, Variables and Eval refused with messages).
  static std::optional<DebugScenario> named(std::string_view name);
};

} // namespace testhost
