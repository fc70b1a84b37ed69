/*
 * Plays the editor's side of a server run from memory. Scripted messages wait in one queue;
 * receive hands them out and moves the fake clock to their times, while send records what the
 * server wrote and may queue answers from matching responders. Both ways into the queue decode
 * their text at once, so a malformed message throws instead of reaching the server. The free
 * functions at the end build the JSON-RPC texts that scripts are made of.
 */
#include "scripted_transport.hpp"

#include <algorithm>
#include <stdexcept>

namespace lsptest {

// Appends without sorting, and receive looks only at the front, so calls must come in
// non-decreasing time order. A message at 5 ms added after one at 10 ms would be delivered second,
// with the clock still at 10 ms.
ScriptedTransport& ScriptedTransport::at(std::chrono::milliseconds time, std::string_view body) {
  auto message = lsp::decode_message(body);
  if (!message) throw std::invalid_argument("script message does not decode: " + message.error().message);
  script_.push_back(Scripted{time, std::move(*message)});
  return *this;
}

ScriptedTransport& ScriptedTransport::answer(std::string_view method, std::chrono::milliseconds delay, Reply reply) {
  responders_.push_back(Responder{std::string(method), delay, std::move(reply)});
  return *this;
}

void ScriptedTransport::insert(std::chrono::milliseconds time, std::string_view body) {
  auto message = lsp::decode_message(body);
  if (!message) throw std::invalid_argument("scripted answer does not decode: " + message.error().message);
  // The search stops at the first strictly later entry, so an answer follows messages already
  // queued for the same moment: with entries at 10 and 20 ms, an answer due at 10 ms goes between
  // them.
  auto later = std::find_if(script_.begin(), script_.end(), [&](const Scripted& s) { return s.time > time; });
  script_.insert(later, Scripted{time, std::move(*message)});
}

std::expected<lsp::IncomingMessage, lsp::ReceiveError> ScriptedTransport::receive(std::optional<lsp::Instant> deadline) {
  // A message due exactly at the deadline still arrives, and without a deadline the next one is
  // taken however far ahead it lies.
  if (!script_.empty() && (!deadline || clock_.at(script_.front().time) <= *deadline)) {
    clock_.advance_to(clock_.at(script_.front().time));
    lsp::IncomingMessage message = std::move(script_.front().message);
    script_.pop_front();
    return message;
  }
  if (script_.empty()) return std::unexpected(lsp::ReceiveError::Disconnected);
  // Here the script holds a message that is due after the deadline, so the deadline is known to
  // have a value.
  clock_.advance_to(*deadline);
  return std::unexpected(lsp::ReceiveError::Timeout);
}

bool ScriptedTransport::send(const json::Value& message) {
  sent.push_back(SentMessage{clock_.elapsed(), message});
  const json::Value* method = message.find("method");
  const json::Value* id = message.find("id");
  // Responses lack a method and notifications lack an id, so neither triggers a responder. The
  // loop doesn't stop at a match: two responders for one method queue two answers.
  if (method && id)
    for (const Responder& r : responders_)
      if (method->if_string() && *method->if_string() == r.method) {
        const json::Value* params = message.find("params");
        insert(clock_.elapsed() + r.delay, r.reply(*id, params ? *params : json::Value()));
      }
  return true;
}

std::vector<json::Value> ScriptedTransport::answers_to(int id) const {
  std::vector<json::Value> out;
  for (const auto& s : sent) {
    const json::Value* i = s.message.find("id");
    // The check for a method keeps out the server's own requests, whose ids may equal those of the
    // editor's requests.
    if (i && !s.message.find("method") && i->as_i64() == id) out.push_back(s.message);
  }
  return out;
}

std::vector<json::Value> ScriptedTransport::requests(std::string_view method) const {
  std::vector<json::Value> out;
  for (const auto& s : sent) {
    const json::Value* m = s.message.find("method");
    if (m && m->if_string() && *m->if_string() == method && s.message.find("id")) out.push_back(s.message);
  }
  return out;
}

std::string quoted(std::string_view text) {
  std::string out;
  json::write_string(out, text);
  return out;
}

// The method is escaped here but params is pasted in as it stands, so it must already be JSON
// text.
std::string request(int id, std::string_view method, std::string_view params) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":)" + quoted(method) + R"(,"params":)" +
         std::string(params) + "}";
}

std::string notification(std::string_view method, std::string_view params) {
  return R"({"jsonrpc":"2.0","method":)" + quoted(method) + R"(,"params":)" + std::string(params) + "}";
}

std::string response(int id, std::string_view result) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"result":)" + std::string(result) + "}";
}

std::string error_response(int id, std::string_view message) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"error":{"code":-32001,"message":)" + quoted(message) + "}}";
}

std::string initialize(int id) { return request(id, "initialize", R"({"capabilities":{}})"); }
std::string initialized() { return notification("initialized", "{}"); }

std::string did_open(std::string_view uri, std::string_view text, int version) {
  return notification("textDocument/didOpen", R"({"textDocument":{"uri":)" + quoted(uri) +
                                                  R"(,"languageId":"x","version":)" + std::to_string(version) +
                                                  R"(,"text":)" + quoted(text) + "}}");
}

// The change carries no range, which in the protocol means that the text replaces the whole
// document.
std::string did_change(std::string_view uri, std::string_view text, int version) {
  return notification("textDocument/didChange", R"({"textDocument":{"uri":)" + quoted(uri) + R"(,"version":)" +
                                                    std::to_string(version) + R"(},"contentChanges":[{"text":)" +
                                                    quoted(text) + "}]}");
}

std::string did_close(std::string_view uri) {
  return notification("textDocument/didClose", R"({"textDocument":{"uri":)" + quoted(uri) + "}}");
}

} // namespace lsptest
