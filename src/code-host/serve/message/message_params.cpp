#include "code-host/serve/message/message_params.hpp"

#include "support/quoted_literal.hpp"
#include "support/white_space.hpp"

namespace codehost {

using json::Presence;

namespace {

rpc::RpcError refused(std::string message) { return rpc::RpcError{rpc::kInvalidParams, std::move(message), {}}; }

// Tries one variant of an untagged choice on a copy, so that a failed try leaves nothing behind.
template <class Read> bool fits(const json::Value& value, Read read) {
  json::Value copy = value;
  return read(copy);
}

json::FieldReader into(QueueDto& out) {
  return [&out](json::Value& value) -> std::optional<json::DecodeError> {
    auto got = read_queue_dto(value);
    if (!got) return std::move(got.error());
    out = std::move(*got);
    return std::nullopt;
  };
}

json::FieldReader into(RecipientDto& out) {
  return [&out](json::Value& value) -> std::optional<json::DecodeError> {
    auto got = read_recipient_dto(value);
    if (!got) return std::move(got.error());
    out = std::move(*got);
    return std::nullopt;
  };
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

} // namespace

json::Decoded<QueueDto> read_queue_dto(const json::Value& value) {
  if (const std::string* word = value.if_string()) return QueueDto{*word};
  QueueDto::Named named;
  bool ok = value.if_object() && fits(value, [&](json::Value& v) {
              json::RecordReader reader("Named", json::ArrayForm::Refused);
              reader.field("library", Presence::Required, json::into(named.library))
                  .field("queue", Presence::Required, json::into(named.queue));
              return !reader.read(v);
            });
  if (!ok) return std::unexpected(json::no_untagged_variant("QueueDto"));
  return QueueDto{std::move(named)};
}

json::Decoded<RecipientDto> read_recipient_dto(const json::Value& value) {
  if (value.if_object()) {
    RecipientDto::Profile profile;
    if (fits(value, [&](json::Value& v) {
          json::RecordReader reader("Profile", json::ArrayForm::Refused);
          reader.field("profile", Presence::Required, json::into(profile.profile));
          return !reader.read(v);
        }))
      return RecipientDto{std::move(profile)};
    RecipientDto::Queue queue;
    if (fits(value, [&](json::Value& v) {
          json::RecordReader reader("Queue", json::ArrayForm::Refused);
          reader.field("queue", Presence::Required, into(queue.queue));
          return !reader.read(v);
        }))
      return RecipientDto{std::move(queue)};
  }
  return std::unexpected(json::no_untagged_variant("RecipientDto"));
}

std::expected<ipc::MessageQueue, rpc::RpcError> to_message_queue(const QueueDto& dto) {
  if (const std::string* word = std::get_if<std::string>(&dto.value)) {
    if (*word == "own") return ipc::MessageQueue{ipc::MessageQueue::Own{}};
    if (*word == "sysopr") return ipc::MessageQueue{ipc::MessageQueue::SystemOperator{}};
    return std::unexpected(refused(R"(queue must be "own", "sysopr" or { library, queue }: )" + support::quoted_literal(*word)));
  }
  const auto& named = std::get<QueueDto::Named>(dto.value);
  std::string_view library = support::trim_white_space(named.library);
  if (library.empty()) return std::unexpected(refused("queue.library is empty"));
  std::string_view queue = support::trim_white_space(named.queue);
  if (queue.empty()) return std::unexpected(refused("queue.queue is empty"));
  return ipc::MessageQueue{ipc::MessageQueue::Named{ipc::ObjectName{std::string(library), std::string(queue)}}};
}

std::expected<tev::Recipient, rpc::RpcError> to_recipient(const RecipientDto& dto) {
  if (const auto* profile = std::get_if<RecipientDto::Profile>(&dto.value)) {
    std::string_view kept = support::trim_white_space(profile->profile);
    if (kept.empty()) return std::unexpected(refused("to.profile is empty"));
    return tev::Recipient{tev::Recipient::User{std::string(kept)}};
  }
  auto queue = to_message_queue(std::get<RecipientDto::Queue>(dto.value).queue);
  if (!queue) return std::unexpected(std::move(queue.error()));
  return tev::Recipient{std::move(*queue)};
}

std::expected<ipc::MessageKey, rpc::RpcError> parse_message_key(std::string_view text) {
  std::string_view digits = support::trim_white_space(text);
  ipc::MessageKey key{};
  bool good = digits.size() == 8;
  for (std::size_t i = 0; good && i < 4; ++i) {
    int high = hex_digit(digits[2 * i]);
    int low = hex_digit(digits[2 * i + 1]);
    good = high >= 0 && low >= 0;
    if (good) key[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  if (!good) return std::unexpected(refused("not a message key: " + std::string(text) + " (8 hexadecimal characters)"));
  return key;
}

std::string message_key_text(const ipc::MessageKey& key) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(8);
  for (std::uint8_t byte : key) {
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0F]);
  }
  return out;
}

json::Decoded<QueueParams> read_queue_params(json::Value& params) {
  QueueParams p;
  json::RecordReader reader("QueueParams", json::ArrayForm::Exact);
  reader.field("name", Presence::Required, json::into(p.name)).field("queue", Presence::Required, into(p.queue));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<SendParams> read_send_params(json::Value& params) {
  SendParams p;
  json::RecordReader reader("SendParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("to", Presence::Required, into(p.to))
      .field("text", Presence::Required, json::into(p.text))
      .field("inquiry", Presence::Optional, json::into(p.inquiry));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<MessageListParams> read_message_list_params(json::Value& params) {
  MessageListParams p;
  json::RecordReader reader("ListParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("queue", Presence::Required, into(p.queue))
      .field("newestFirst", Presence::Optional, json::into(p.newest_first));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<RemoveParams> read_remove_params(json::Value& params) {
  RemoveParams p;
  json::RecordReader reader("RemoveParams", json::ArrayForm::Exact);
  reader.field("name", Presence::Required, json::into(p.name))
      .field("queue", Presence::Required, into(p.queue))
      .field("keys", Presence::Required, json::into(p.keys));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<ReplyParams> read_reply_params(json::Value& params) {
  ReplyParams p;
  json::RecordReader reader("ReplyParams", json::ArrayForm::Exact);
  reader.field("name", Presence::Required, json::into(p.name))
      .field("queue", Presence::Required, into(p.queue))
      .field("key", Presence::Required, json::into(p.key))
      .field("reply", Presence::Required, json::into(p.reply));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost
