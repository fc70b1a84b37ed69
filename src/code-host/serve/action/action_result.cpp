#include "code-host/serve/action/action_result.hpp"

#include "code-host/serve/spool_job_records.hpp"

namespace codehost {

namespace {

json::Value place_to_json(const tev::Where& at) {
  json::Value out = json::Value::object();
  if (auto* member = std::get_if<tev::SourceMember>(&at)) {
    insert_kind(out, "member");
    out.set("library", member->file.library);
    out.set("file", member->file.name);
    out.set("member", member->member);
  } else if (auto* path = std::get_if<tev::SourcePath>(&at)) {
    insert_kind(out, "path");
    out.set("path", path->path);
  } else {
    insert_kind(out, "none");
  }
  return out;
}

} // namespace

json::Value diagnostic_to_json(const tev::CompileDiagnostic& d) {
  json::Value out = json::Value::object({{"at", place_to_json(d.at)}});
  out.set("line", static_cast<unsigned>(d.line));
  out.set("column", static_cast<unsigned>(d.column));
  out.set("endLine", static_cast<unsigned>(d.end_line));
  out.set("endColumn", static_cast<unsigned>(d.end_column));
  insert_severity(out, d.severity);
  out.set("id", d.id);
  out.set("text", d.text);
  out.set("help", d.help);
  return out;
}

json::Value action_result_to_json(const ActionResult& result) {
  json::Value out = json::Value::object({{"status", result.status}});
  if (result.escape) out.set("escape", message_record_to_json(*result.escape));
  if (result.job) put_job_member(out, "job", *result.job);
  insert_messages(out, result.messages);
  json::Array diagnostics;
  diagnostics.reserve(result.diagnostics.size());
  for (const auto& d : result.diagnostics) diagnostics.push_back(diagnostic_to_json(d));
  out.set("diagnostics", json::Value(std::move(diagnostics)));
  return out;
}

void answer_action(ReplyGuard& guard, ActionOutcome outcome) {
  if (!outcome) return guard.respond(std::unexpected(std::move(outcome.error())));
  guard.respond(action_result_to_json(*outcome));
}

} // namespace codehost
