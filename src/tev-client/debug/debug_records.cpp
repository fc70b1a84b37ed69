/*
 * Writes and reads the debugger's records field by field, with no tags or names between the
 * fields. Each encode and its decode must therefore handle the same fields in the same order, or
 * later fields are read from the wrong bytes. Nested names, lists and optionals go through
 * ipc::encode and ipc::decode, which pick the coding by type, while plain texts and numbers use
 * the writer and reader directly.
 */
#include "tev-client/debug/debug_records.hpp"

namespace ipc {

void Wire<tev::AddProgramRequest>::encode(Writer& w, const tev::AddProgramRequest& v) {
  ipc::encode(w, v.program);
  w.text(v.object_type);
}
// Each field is read in its own statement because the order of reads is the format.
tev::AddProgramRequest Wire<tev::AddProgramRequest>::decode(Reader& r) {
  tev::AddProgramRequest v;
  v.program = ipc::decode<ObjectName>(r);
  v.object_type = r.text();
  return v;
}

void Wire<tev::ModuleViews>::encode(Writer& w, const tev::ModuleViews& v) {
  w.text(v.module);
  ipc::encode(w, v.views);
}
tev::ModuleViews Wire<tev::ModuleViews>::decode(Reader& r) {
  tev::ModuleViews v;
  v.module = r.text();
  v.views = ipc::decode<std::vector<View>>(r);
  return v;
}

void Wire<tev::Breakpoint>::encode(Writer& w, const tev::Breakpoint& v) {
  w.i32(v.line);
  ipc::encode(w, v.condition);
}
tev::Breakpoint Wire<tev::Breakpoint>::decode(Reader& r) {
  tev::Breakpoint v;
  v.line = r.i32();
  v.condition = ipc::decode<std::optional<std::string>>(r);
  return v;
}

void Wire<tev::SetBreakpointsRequest>::encode(Writer& w, const tev::SetBreakpointsRequest& v) {
  ipc::encode(w, v.program);
  w.text(v.module);
  ipc::encode(w, v.breakpoints);
}
tev::SetBreakpointsRequest Wire<tev::SetBreakpointsRequest>::decode(Reader& r) {
  tev::SetBreakpointsRequest v;
  v.program = ipc::decode<ObjectName>(r);
  v.module = r.text();
  // The list is decoded element by element through the Breakpoint coding above, so a change there
  // also changes this request.
  v.breakpoints = ipc::decode<std::vector<tev::Breakpoint>>(r);
  return v;
}

void Wire<tev::BreakpointResult>::encode(Writer& w, const tev::BreakpointResult& v) {
  w.i32(v.first);
  w.i32(v.second);
}
// Both fields have the same type, so swapped reads would compile and silently exchange the
// numbers.
tev::BreakpointResult Wire<tev::BreakpointResult>::decode(Reader& r) {
  tev::BreakpointResult v;
  v.first = r.i32();
  v.second = r.i32();
  return v;
}

void Wire<tev::StackFrame>::encode(Writer& w, const tev::StackFrame& v) {
  w.text(v.library);
  w.text(v.program);
  w.text(v.module);
  w.text(v.procedure);
  w.i32(v.stmt);
  w.i32(v.line);
  ipc::encode(w, v.view);
}
// Four texts in a row, then two numbers: the compiler cannot catch a mix-up within either group,
// so compare with encode when changing it.
tev::StackFrame Wire<tev::StackFrame>::decode(Reader& r) {
  tev::StackFrame v;
  v.library = r.text();
  v.program = r.text();
  v.module = r.text();
  v.procedure = r.text();
  v.stmt = r.i32();
  v.line = r.i32();
  v.view = ipc::decode<View>(r);
  return v;
}

void Wire<tev::VariablesRequest>::encode(Writer& w, const tev::VariablesRequest& v) {
  w.i32(v.frame);
  ipc::encode(w, v.filter);
}
tev::VariablesRequest Wire<tev::VariablesRequest>::decode(Reader& r) {
  tev::VariablesRequest v;
  v.frame = r.i32();
  // Read as an optional, so an absent filter stays distinct from an empty text.
  v.filter = ipc::decode<std::optional<std::string>>(r);
  return v;
}

void Wire<tev::DebugVariable>::encode(Writer& w, const tev::DebugVariable& v) {
  w.text(v.first);
  w.text(v.second);
  w.text(v.third);
  w.boolean(v.flag);
}
// The three texts keep their positions; the flag comes last.
tev::DebugVariable Wire<tev::DebugVariable>::decode(Reader& r) {
  tev::DebugVariable v;
  v.first = r.text();
  v.second = r.text();
  v.third = r.text();
  v.flag = r.boolean();
  return v;
}

void Wire<tev::EvalRequest>::encode(Writer& w, const tev::EvalRequest& v) {
  w.i32(v.frame);
  w.text(v.expression);
}
tev::EvalRequest Wire<tev::EvalRequest>::decode(Reader& r) {
  tev::EvalRequest v;
  v.frame = r.i32();
  v.expression = r.text();
  return v;
}

void Wire<tev::ServiceEntry>::encode(Writer& w, const tev::ServiceEntry& v) {
  ipc::encode(w, v.program);
  w.text(v.user);
}
// The program is a nested ObjectName and comes before the user, as in encode.
tev::ServiceEntry Wire<tev::ServiceEntry>::decode(Reader& r) {
  tev::ServiceEntry v;
  v.program = ipc::decode<ObjectName>(r);
  v.user = r.text();
  return v;
}

} // namespace ipc
