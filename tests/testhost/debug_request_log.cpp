/*
 * Turns debug requests into JSON lines and writes them to a file. DebugRequestLog::answer has
 * debug_request_line build the line, which picks the kinds to log and calls payload_json for the
 * payload, and then writes it under the lock. It returns nullopt for every request, so the log
 * never replies to a client itself.
 */
#include "testhost/debug_request_log.hpp"

#include "ipc/wire.hpp"
#include "support/json.hpp"
#include "tev-client/debug/debug_records.hpp"

namespace testhost {

namespace {

json::Value object_name(const ipc::ObjectName& name) {
  return json::Value::object({{"library", name.library}, {"name", name.name}});
}

// An absent text is written as JSON null, which keeps it apart from an empty string.
json::Value optional_text(const std::optional<std::string>& text) { return text ? json::Value(*text) : json::Value(); }

// The payload as JSON; null when it does not decode as the kind's record.
json::Value payload_json(tev::RequestKind kind, const tev::Frame& request) {
  using K = tev::RequestKind;
  auto bytes = request.payload.bytes();
  // The type_identity argument carries T, so that a plain call can deduce the lambda's template
  // parameter.
  auto as = [&]<class T>(std::type_identity<T>) { return ipc::decode_record<T>(bytes); };
  switch (kind) {
  case K::DebugStart:
    // The outer optional says whether the payload decoded, the inner one whether a job was named:
    // no job gives {"job":null}, a payload that does not decode gives null alone.
    if (auto job = as(std::type_identity<std::optional<ipc::JobId>>{}))
      return json::Value::object({{"job", *job ? json::Value((*job)->number + "/" + (*job)->user + "/" + (*job)->name)
                                               : json::Value()}});
    break;
  case K::AddProgram:
    if (auto add = as(std::type_identity<tev::AddProgramRequest>{}))
      return json::Value::object({{"objectType", add->object_type}, {"program", object_name(add->program)}});
    break;
  case K::SetBreakpoints:
    if (auto set = as(std::type_identity<tev::SetBreakpointsRequest>{})) {
      json::Array list;
      for (const auto& b : set->breakpoints)
        list.push_back(json::Value::object({{"condition", optional_text(b.condition)}, {"line", b.line}}));
      return json::Value::object(
          {{"breakpoints", json::Value(std::move(list))}, {"module", set->module}, {"program", object_name(set->program)}});
    }
    break;
  case K::DebugResume:
    if (auto mode = as(std::type_identity<tev::ResumeMode>{})) return json::Value::object({{"mode", ipc::enum_name(*mode)}});
    break;
  case K::Variables:
    if (auto v = as(std::type_identity<tev::VariablesRequest>{}))
      return json::Value::object({{"filter", optional_text(v->filter)}, {"frame", v->frame}});
    break;
  case K::Eval:
    if (auto e = as(std::type_identity<tev::EvalRequest>{}))
      return json::Value::object({{"expression", e->expression}, {"frame", e->frame}});
    break;
  case K::SetServiceEntry:
    if (auto entry = as(std::type_identity<tev::ServiceEntry>{}))
      return json::Value::object({{"program", object_name(entry->program)}, {"user", entry->user}});
    break;
  case K::RemoveServiceEntry:
    if (auto program = as(std::type_identity<ipc::ObjectName>{})) return json::Value::object({{"program", object_name(*program)}});
    break;
  case K::RunCommand:
    if (auto command = as(std::type_identity<std::string>{})) return json::Value::object({{"command", *command}});
    break;
  default:
    // DebugEnd and Stack arrive here: an empty payload becomes an empty object, and any bytes at
    // all become null.
    if (bytes.empty()) return json::Value::object();
    break;
  }
  return json::Value();
}

} // namespace

std::string debug_request_line(std::size_t connection, tev::RequestKind kind, const tev::Frame& request) {
  using K = tev::RequestKind;
  // The range test relies on the debug kinds being contiguous in the enum. The empty string tells
  // answer() to log nothing.
  if ((kind < K::DebugStart || kind > K::RemoveServiceEntry) && kind != K::RunCommand) return {};
  return json::write(json::Value::object({{"connection", static_cast<std::uint64_t>(connection)},
                                          {"kind", tev::kind_name(kind)},
                                          {"payload", payload_json(kind, request)}}));
}

// Truncates an earlier log. A failed open does not throw here, so the owner has to ask is_open().
DebugRequestLog::DebugRequestLog(const std::string& path) : out_(path, std::ios::out | std::ios::trunc) {}

std::optional<std::vector<tev::Frame>> DebugRequestLog::answer(std::size_t connection, tev::RequestKind kind,
                                                               const tev::Frame& request) {
  std::string line = debug_request_line(connection, kind, request);
  if (line.empty()) return std::nullopt;
  // Taken only for the write, so that lines of different connections do not mix while decoding
  // stays outside the lock.
  std::lock_guard l(lock_);
  out_ << line << '\n';
  out_.flush(); // the suite reads it while the host runs
  return std::nullopt;
}

} // namespace testhost
