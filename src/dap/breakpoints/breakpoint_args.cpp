/*
 * Turns the raw JSON of a `setBreakpoints` request into plain values and has no failure result.
 * Each lookup goes through one helper that gives null for a parent that is no object, so a
 * malformed member leaves the default in place.
 */
#include "dap/breakpoints/breakpoint_args.hpp"

#include <limits>

#include "support/white_space.hpp"

namespace dap {

namespace {

const json::Value* member(const json::Value& object, std::string_view name) {
  return object.is_object() ? object.find_last(name) : nullptr;
}

RequestedBreakpoint read_breakpoint(const json::Value& element) {
  RequestedBreakpoint breakpoint;
  if (const json::Value* line = member(element, "line"); line && line->is_integer()) {
    auto value = line->as_u64();
    if (value && *value <= std::numeric_limits<std::uint32_t>::max()) breakpoint.line = static_cast<std::uint32_t>(*value);
  }
  if (const json::Value* condition = member(element, "condition"))
    if (const std::string* text = condition->if_string(); text && !support::is_blank(*text))
      breakpoint.condition = std::string(support::trim_white_space(*text));
  return breakpoint;
}

} // namespace

SetBreakpointsArgs read_set_breakpoints_args(const json::Value& arguments) {
  SetBreakpointsArgs args;
  if (const json::Value* source = member(arguments, "source")) {
    args.source = *source;
    if (const json::Value* path = member(*source, "path"))
      if (const std::string* text = path->if_string()) args.path = *text;
  }
  if (const json::Value* list = member(arguments, "breakpoints"))
    if (const json::Array* elements = list->if_array())
      for (const json::Value& element : *elements) args.breakpoints.push_back(read_breakpoint(element));
  return args;
}

} // namespace dap
