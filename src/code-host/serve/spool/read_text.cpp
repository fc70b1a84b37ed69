/*
 * Reads a range of pages of a spooled file as text and answers it in one reply. The handler
 * decodes the params and hands them to a worker, which checks the range, submits the read through
 * the session layer and waits for the host. Submitting is a function of its own, which gives back
 * a pending reply so that the waiting happens after the session's lock is released.
 */
#include "code-host/serve/spool/read_text.hpp"

#include <algorithm>
#include <string>

#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/host_error_rpc.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/session_use.hpp"
#include "code-host/serve/spool/read_params.hpp"
#include "support/utf8.hpp"
#include "tev-client/session/host_backend.hpp"
#include "tev-client/work/work_operations.hpp"

namespace codehost {

namespace {

rpc::RpcError invalid(std::string message) { return rpc::RpcError{rpc::kInvalidParams, std::move(message), {}}; }

rpc::HandlerResult read_text(ServeState& state, const spool::ReadTextParams& p) {
  auto id = spooled_file_id_from_dto(p.id);
  if (!id) return std::unexpected(std::move(id.error()));
  const std::uint32_t first = p.first_page.value_or(1);
  const std::uint32_t last = p.last_page.value_or(0);
  if (first == 0) return std::unexpected(invalid("firstPage is 1-based"));
  // 0 stands for the last page, so it is exempt: 5 to 0 is accepted, 5 to 3 is refused.
  if (last != 0 && last < first)
    return std::unexpected(invalid("lastPage " + std::to_string(last) + " is before firstPage " + std::to_string(first)));
  auto pending = start_spool_read(state, p.name, tev::SpoolReadRequest{std::move(*id), tev::ReadFormat::Text, first, last});
  if (!pending) return std::unexpected(std::move(pending.error()));
  auto reply = std::move(*pending).await_no_deadline();
  if (!reply) return std::unexpected(host_error_to_rpc(reply.error()));
  auto chunk = tev::read_spool_reply(std::move(*reply));
  if (!chunk) return std::unexpected(host_error_to_rpc(chunk.error()));
  const std::uint32_t total = chunk->pages;
  // The answered range is clipped to the pages that exist: asking for 3 to 9 of 5 gives 3 and 5,
  // and 8 to 0 gives 5 and 5. Bytes that are not valid UTF-8 are replaced instead of failing the
  // read.
  return json::Value::object({{"pages", static_cast<unsigned long long>(total)},
                              {"firstPage", static_cast<unsigned long long>(std::min(total, first))},
                              {"lastPage", static_cast<unsigned long long>(last >= 1 && last <= total ? last : total)},
                              {"text", support::utf8_lossy(chunk->data.view())}});
}

} // namespace

std::expected<tev::PendingReply, rpc::RpcError> start_spool_read(ServeState& state, std::string_view name,
                                                                 const tev::SpoolReadRequest& request) {
  return with_session(state, name, kSpoolReadVersion, [&](Backend& backend) { return backend.work().read_spooled_file(request); });
}

void spool_read_text(std::shared_ptr<ServeState> state, json::Value params, rpc::Responder responder) {
  auto p = decode_params(params, spool::read_read_text_params);
  if (!p) return responder.respond(std::unexpected(std::move(p.error())));
  spawn_worker("spool read", ReplyGuard(std::move(responder)), [state, p = std::move(*p)](ReplyGuard& guard) {
    finish_worker(guard, read_text(*state, p));
  });
}

} // namespace codehost
