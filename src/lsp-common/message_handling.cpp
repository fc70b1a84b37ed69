/*
 * Dispatches one editor message by its kind. Document notifications are passed on, requests are
 * tried against the built-in methods, then the features, then the language's own, and responses
 * are matched by id to the include they fetch. Standard exceptions from any of these become a
 * warning or, for a request, an error response, so the session goes on.
 */
#include "lsp-common/message_handling.hpp"

#include <exception>

#include "host-rpc/message.hpp"
#include "lsp-common/analysis.hpp"
#include "lsp-common/document_sync.hpp"
#include "lsp-common/features.hpp"
#include "lsp-common/params.hpp"
#include "lsp-common/records_json.hpp"
#include "lsp-common/server_context.hpp"

namespace lsp {

namespace {

constexpr std::int64_t kRequestFailed = -32803;

void answer(LanguageServer& server, const json::Value& id, json::Value result) {
  server.send(rpc::success_response(id, std::move(result)));
}

void answer_error(LanguageServer& server, const json::Value& id, std::int64_t code, std::string message) {
  server.send(rpc::error_response(id, rpc::RpcError{code, std::move(message), {}}));
}

// NotHandled is what remains after both tests, so a method that neither the features nor the
// language took is answered as unknown.
void answer_outcome(LanguageServer& server, const IncomingRequest& request, FeatureOutcome outcome) {
  if (auto* failed = std::get_if<FeatureOutcome::Failed>(&outcome.value))
    answer_error(server, request.id, kRequestFailed, std::move(failed->message));
  else if (auto* result = std::get_if<json::Value>(&outcome.value))
    answer(server, request.id, std::move(*result));
  else
    answer_error(server, request.id, rpc::kMethodNotFound, "unknown method " + request.method);
}

// The next message after "shutdown": set-aside messages first, then the transport. An answer to a
// request this server sent (a member list, an include) may still arrive after "shutdown", when the
// editor answered before it saw the reply; it is dropped, so a closing editor does not see the
// server fail. Every other message than "exit" ends the run with the shutdown error.
std::expected<Outcome, std::string> wait_for_exit(LanguageServer& server) {
  // Computed once for the whole wait, so dropped responses do not extend it.
  const auto deadline = saturating_add(server.clock.now(), kExitWait);
  for (;;) {
    IncomingMessage next;
    // Set-aside messages arrived before anything still in the transport, so taking them first
    // keeps the order of arrival.
    if (!server.deferred_messages.empty()) {
      next = std::move(server.deferred_messages.front());
      server.deferred_messages.pop_front();
    } else {
      auto received = server.transport.receive(deadline);
      if (!received) {
        if (received.error() == ReceiveError::Timeout) return std::unexpected(std::string("timed out waiting for exit notification"));
        return std::unexpected(std::string("channel disconnected waiting for exit notification"));
      }
      next = std::move(*received);
    }
    if (std::holds_alternative<ClientResponse>(next)) continue;
    if (is_notification(next, "exit")) return Outcome::End;
    return std::unexpected("unexpected message during shutdown: " + debug_text(next));
  }
}

void diagnostics_request(LanguageServer& server, const IncomingRequest& request) {
  auto params = read_diagnostics_params(request.params);
  if (!params) return answer_error(server, request.id, kRequestFailed, "bad params: " + params.error().message);
  const std::string& uri = params->uri;
  auto analysis = server.analyses.find(uri);
  // Null means that there is no current result: a change waits for its debounce delay, the last
  // analysis missed includes, or none is stored. An empty array instead means an analysis without
  // messages.
  if (server.debounce.contains(uri) || server.waiting.contains(uri) || analysis == server.analyses.end())
    return answer(server, request.id, json::Value());
  json::Value messages = json::Value::array();
  for (const AnalysisMessage& m : analysis->second.messages) messages.push(write_analysis_message(m));
  answer(server, request.id, std::move(messages));
}

std::expected<Outcome, std::string> handle_request(LanguageServer& server, IncomingRequest& request) {
  if (request.method == "shutdown") {
    // The reply must go out before the wait, since the editor sends "exit" only after it has asked
    // for the shutdown and may wait for this answer.
    answer(server, request.id, json::Value());
    return wait_for_exit(server);
  }
  if (request.method == "orvex/diagnostics") {
    diagnostics_request(server, request);
    return Outcome::Continue;
  }
  FeatureOutcome outcome = handle_feature_request(server, request.method, request.params);
  // The language is asked only when the generic features declined, so it cannot replace a generic
  // method here, and a generic failure stands. If it declines too, the outcome stays NotHandled.
  if (std::holds_alternative<FeatureOutcome::NotHandled>(outcome.value)) {
    LanguageServerContext context(server);
    if (auto own = server.language.custom_request(context, request.method, request.params)) outcome = std::move(*own);
  }
  answer_outcome(server, request, std::move(outcome));
  return Outcome::Continue;
}

void handle_response(LanguageServer& server, ClientResponse& response) {
  if (!response.id.is_integer()) return;
  auto id = response.id.as_u64();
  // Ids are handed out as 32-bit numbers, so a larger one cannot match; without this check the
  // cast below would wrap it onto another request's id.
  if (!id || *id > UINT32_MAX) return;
  auto pending = server.pending_requests.find(static_cast<std::uint32_t>(*id));
  if (pending == server.pending_requests.end()) return;
  // The key is moved out before the erase destroys it. With the entry gone, a second response with
  // the same id is ignored.
  IncludeKey key = std::move(pending->second);
  server.pending_requests.erase(pending);

  std::optional<Fetched> fetched;
  // An error, a null result and an unreadable answer all leave `fetched` empty, which caches the
  // failed mark for the key.
  if (response.error) {
    server.warn("fetchInclude failed: " + response.error->message);
  } else if (response.result && !response.result->is_null()) {
    // A response without result or error counts like a null result.
    auto read = read_fetched(*response.result);
    if (read)
      fetched = std::move(*read);
    else
      server.warn("a fetchInclude answer did not parse: " + read.error().message);
  }
  server.includes.store_fetched(key, std::move(fetched));
  // Must follow the store, so that the new analyses find the key's entry in the cache instead of
  // missing it again. It runs after a failed fetch as well.
  reanalyze_dependents(server, std::span<const IncludeKey>(&key, 1));
}

} // namespace

std::expected<Outcome, std::string> handle_message(LanguageServer& server, IncomingMessage message) {
  if (auto* note = std::get_if<IncomingNotification>(&message)) {
    if (note->method == "exit") return Outcome::End;
    try {
      handle_document_notification(server, note->method, note->params);
    } catch (const std::exception& e) {
      server.warn(note->method + " failed: " + e.what());
    }
    return Outcome::Continue;
  }
  if (auto* request = std::get_if<IncomingRequest>(&message)) {
    try {
      return handle_request(server, *request);
    } catch (const std::exception& e) {
      // The request was passed by reference, so its id is still available here, and the editor
      // gets a response even when the handler threw.
      answer_error(server, request->id, rpc::kInternalError, std::string("internal error: ") + e.what());
      return Outcome::Continue;
    }
  }
  try {
    handle_response(server, std::get<ClientResponse>(message));
  } catch (const std::exception& e) {
    // A response is never answered in turn, so a failure can only be reported as a warning.
    server.warn(std::string("a response failed: ") + e.what());
  }
  return Outcome::Continue;
}

} // namespace lsp
