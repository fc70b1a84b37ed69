// The debugger's requests and replies on the wire: programs added to a debug session with their
// modules' views, breakpoints and what the host made of them, resume modes, stack frames,
// variables, and the service-entry targets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ipc/host_enums.hpp"
#include "ipc/identity.hpp"
#include "ipc/wire.hpp"

namespace tev {

// How a stopped job goes on; one byte on the wire.
enum class ResumeMode : std::uint8_t { Run, StepOver, StepInto, StepOut };

// AddProgram; fields in wire order. The object type is "*PGM" or "*SRVPGM".
struct AddProgramRequest {
  ipc::ObjectName program;
  std::string object_type;
  friend bool operator==(const AddProgramRequest&, const AddProgramRequest&) = default;
};

// A module of an added program and the views the host offers for it.
struct ModuleViews {
  std::string module;
  std::vector<ipc::View> views;
  friend bool operator==(const ModuleViews&, const ModuleViews&) = default;
};

struct Breakpoint {
  std::int32_t line = 0;
  std::optional<std::string> condition;
  friend bool operator==(const Breakpoint&, const Breakpoint&) = default;
};

// SetBreakpoints; fields in wire order: library, program, module, breakpoints.
struct SetBreakpointsRequest {
  ipc::ObjectName program;
  std::string module;
  std::vector<Breakpoint> breakpoints;
  friend bool operator==(const SetBreakpointsRequest&, const SetBreakpointsRequest&) = default;
};

// The host's answer for one breakpoint: two numbers whose use the debug adapter gives.
struct BreakpointResult {
  std::int32_t first = 0;
  std::int32_t second = 0;
  friend bool operator==(const BreakpointResult&, const BreakpointResult&) = default;
};

// One frame of a stopped job's stack. `stmt` is 0 when the host gives no statement number; `line`
// is a line of the frame's view.
struct StackFrame {
  std::string library;
  std::string program;
  std::string module;
  std::string procedure;
  std::int32_t stmt = 0;
  std::int32_t line = 0;
  ipc::View view = ipc::View::Statement;
  friend bool operator==(const StackFrame&, const StackFrame&) = default;
};

// Variables; fields in wire order.
struct VariablesRequest {
  std::int32_t frame = 0;
  std::optional<std::string> filter;
  friend bool operator==(const VariablesRequest&, const VariablesRequest&) = default;
};

// Three texts and a flag whose use the debug adapter gives.
struct DebugVariable {
  std::string first;
  std::string second;
  std::string third;
  bool flag = false;
  friend bool operator==(const DebugVariable&, const DebugVariable&) = default;
};

// Eval; fields in wire order.
struct EvalRequest {
  std::int32_t frame = 0;
  std::string expression;
  friend bool operator==(const EvalRequest&, const EvalRequest&) = default;
};

// SetServiceEntry: the program, and the user profile whose first job that calls it the host
// stops.
struct ServiceEntry {
  ipc::ObjectName program;
  std::string user;
  friend bool operator==(const ServiceEntry&, const ServiceEntry&) = default;
};

} // namespace tev

template <> struct ipc::EnumInfo<tev::ResumeMode> {
  static constexpr std::string_view type_name = "ResumeMode";
  static constexpr std::array<std::string_view, 4> names{"Run", "StepOver", "StepInto", "StepOut"};
};

#define TEV_WIRE_RECORD(T)                                                                                       \
  template <> struct ipc::Wire<T> {                                                                              \
    static void encode(Writer& w, const T& v);                                                                   \
    static T decode(Reader& r);                                                                                  \
  };
TEV_WIRE_RECORD(tev::AddProgramRequest)
TEV_WIRE_RECORD(tev::ModuleViews)
TEV_WIRE_RECORD(tev::Breakpoint)
TEV_WIRE_RECORD(tev::SetBreakpointsRequest)
TEV_WIRE_RECORD(tev::BreakpointResult)
TEV_WIRE_RECORD(tev::StackFrame)
TEV_WIRE_RECORD(tev::VariablesRequest)
TEV_WIRE_RECORD(tev::DebugVariable)
TEV_WIRE_RECORD(tev::EvalRequest)
TEV_WIRE_RECORD(tev::ServiceEntry)
#undef TEV_WIRE_RECORD
