#include "code-host/serve/spool/spool_list_methods.hpp"

#include <algorithm>

#include "code-host/serve/params.hpp"
#include "code-host/serve/session_use.hpp"
#include "code-host/serve/spool/spool_params.hpp"
#include "code-host/serve/spool_job_records.hpp"
#include "tev-client/session/host_backend.hpp"
#include "tev-client/work/spool_requests.hpp"

namespace codehost {

namespace {

constexpr std::uint16_t kSpoolVersion = 3;

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool made_by(const ipc::JobId& made, const ipc::JobId& wanted) {
  return made.number == wanted.number && same_ignoring_ascii_case(made.user, wanted.user) &&
         same_ignoring_ascii_case(made.name, wanted.name);
}

json::Value queue_to_json(const tev::OutputQueueItem& q) {
  json::Value out = json::Value::object({{"files", static_cast<unsigned>(q.files)}, {"held", q.held}});
  put_outq_member(out, q.queue);
  out.set("text", q.text);
  out.set("writer", q.writer);
  return out;
}

} // namespace

rpc::HandlerResult spool_queues(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_queues_params);
  if (!p) return std::unexpected(std::move(p.error()));
  auto library = trimmed_name("library", p->library);
  if (!library) return std::unexpected(std::move(library.error()));
  auto queues = with_session(state, p->name, kSpoolVersion,
                             [&](Backend& backend) { return backend.work().list_output_queues(*library); });
  if (!queues) return std::unexpected(std::move(queues.error()));
  json::Array out;
  out.reserve(queues->size());
  for (const auto& q : *queues) out.push_back(queue_to_json(q));
  return json::Value(std::move(out));
}

rpc::HandlerResult spool_files(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_files_params);
  if (!p) return std::unexpected(std::move(p.error()));
  tev::SpoolFilter filter;
  if (p->user) {
    auto user = trimmed_name("user", *p->user);
    if (!user) return std::unexpected(std::move(user.error()));
    filter.user = std::move(*user);
  }
  std::optional<ipc::JobId> job;
  if (p->job) {
    auto id = job_id_from_dto(*p->job);
    if (!id) return std::unexpected(std::move(id.error()));
    job = std::move(*id);
  }
  if (p->outq) {
    auto outq = object_name_from_dto(*p->outq);
    if (!outq) return std::unexpected(std::move(outq.error()));
    filter.outq = std::move(*outq);
  }
  // Form type and user data go out as given, an empty text included.
  filter.form_type = p->form_type;
  filter.user_data = p->user_data;
  filter.status = p->status;
  auto files = with_session(state, p->name, kSpoolVersion,
                            [&](Backend& backend) { return backend.work().list_spooled_files(filter); });
  if (!files) return std::unexpected(std::move(files.error()));
  json::Array out;
  out.reserve(files->size());
  for (const auto& file : *files)
    if (!job || made_by(file.id.job, *job)) out.push_back(spooled_file_to_json(file));
  return json::Value(std::move(out));
}

} // namespace codehost
