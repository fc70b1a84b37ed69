#include "code-host/serve/message/message_methods.hpp"

#include "code-host/serve/message/message_dto.hpp"
#include "code-host/serve/message/message_params.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/session_use.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

namespace {

constexpr std::uint16_t kMessagesVersion = 6;
constexpr std::uint32_t kPageSize = 500;

template <class Params, class Read> std::expected<std::pair<Params, ipc::MessageQueue>, rpc::RpcError> read_with_queue(
    json::Value& params, Read read) {
  auto p = decode_params(params, read);
  if (!p) return std::unexpected(std::move(p.error()));
  auto queue = to_message_queue(p->queue);
  if (!queue) return std::unexpected(std::move(queue.error()));
  return std::pair<Params, ipc::MessageQueue>{std::move(*p), std::move(*queue)};
}

rpc::HandlerResult null_or(std::expected<void, rpc::RpcError> done) {
  if (!done) return std::unexpected(std::move(done.error()));
  return json::Value();
}

} // namespace

rpc::HandlerResult messages_list(ServeState& state, json::Value params) {
  auto read = read_with_queue<MessageListParams>(params, read_message_list_params);
  if (!read) return std::unexpected(std::move(read.error()));
  auto& [p, queue] = *read;
  json::Array out;
  // One page per hold of the session, so that others may use it between pages.
  for (;;) {
    tev::MessagePageRequest request{queue, p.newest_first, static_cast<std::uint32_t>(out.size()), kPageSize};
    auto page = with_session(state, p.name, kMessagesVersion,
                             [&](Backend& backend) { return backend.work().list_messages(request); });
    if (!page) return std::unexpected(std::move(page.error()));
    if (page->items.empty()) break;
    for (auto& message : page->items) out.push_back(message_to_json(message_dto_from_host(std::move(message))));
    if (out.size() >= page->total) break;
  }
  return json::Value(std::move(out));
}

rpc::HandlerResult messages_reply(ServeState& state, json::Value params) {
  auto read = read_with_queue<ReplyParams>(params, read_reply_params);
  if (!read) return std::unexpected(std::move(read.error()));
  auto& [p, queue] = *read;
  auto key = parse_message_key(p.key);
  if (!key) return std::unexpected(std::move(key.error()));
  tev::ReplyMessageRequest request{std::move(queue), *key, std::move(p.reply)};
  return null_or(with_session(state, p.name, kMessagesVersion,
                              [&](Backend& backend) { return backend.work().reply_message(request); }));
}

rpc::HandlerResult messages_remove(ServeState& state, json::Value params) {
  auto read = read_with_queue<RemoveParams>(params, read_remove_params);
  if (!read) return std::unexpected(std::move(read.error()));
  auto& [p, queue] = *read;
  if (p.keys.empty()) return std::unexpected(rpc::RpcError{rpc::kInvalidParams, "keys is empty", {}});
  tev::RemoveMessagesRequest request{std::move(queue), {}};
  request.keys.reserve(p.keys.size());
  for (const auto& text : p.keys) {
    auto key = parse_message_key(text);
    if (!key) return std::unexpected(std::move(key.error()));
    request.keys.push_back(*key);
  }
  return null_or(with_session(state, p.name, kMessagesVersion,
                              [&](Backend& backend) { return backend.work().remove_messages(request); }));
}

rpc::HandlerResult messages_send(ServeState& state, json::Value params) {
  auto p = decode_params(params, read_send_params);
  if (!p) return std::unexpected(std::move(p.error()));
  auto to = to_recipient(p->to);
  if (!to) return std::unexpected(std::move(to.error()));
  tev::SendMessageRequest request{std::move(*to), std::move(p->text), p->inquiry};
  auto key = with_session(state, p->name, kMessagesVersion,
                          [&](Backend& backend) { return backend.work().send_message(request); });
  if (!key) return std::unexpected(std::move(key.error()));
  json::Value out = json::Value::object();
  if (*key) out.set("key", message_key_text(**key));
  return out;
}

rpc::HandlerResult messages_can_read(ServeState& state, json::Value params) {
  auto read = read_with_queue<QueueParams>(params, read_queue_params);
  if (!read) return std::unexpected(std::move(read.error()));
  auto& [p, queue] = *read;
  auto ok = with_session(state, p.name, kMessagesVersion, [&](Backend& backend) { return backend.work().can_read_queue(queue); });
  if (!ok) return std::unexpected(std::move(ok.error()));
  return json::Value::object({{"ok", *ok}});
}

rpc::HandlerResult messages_watch(WatchService& watches, json::Value params) {
  auto read = read_with_queue<QueueParams>(params, read_queue_params);
  if (!read) return std::unexpected(std::move(read.error()));
  return null_or(watches.register_watch(read->first.name, tev::queue_target(std::move(read->second))));
}

rpc::HandlerResult messages_unwatch(WatchService& watches, json::Value params) {
  auto read = read_with_queue<QueueParams>(params, read_queue_params);
  if (!read) return std::unexpected(std::move(read.error()));
  return null_or(watches.unregister_watch(read->first.name, tev::queue_target(std::move(read->second))));
}

} // namespace codehost
