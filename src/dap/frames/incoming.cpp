/*
 * Decodes one message body in two stages, a JSON parse and then a record read; a failure in either
 * gives its error text in place of the message.
 */
#include "dap/frames/incoming.hpp"

#include <optional>

#include "support/json_decode.hpp"

namespace dap {

std::expected<Incoming, std::string> decode_incoming(std::string_view body) {
  auto parsed = json::parse(body);
  if (!parsed) return std::unexpected(parsed.error().describe());
  std::optional<std::int64_t> seq;
  Incoming message;
  // Takes a value of any kind by moving it out of the parsed body, so this step cannot fail.
  auto take_any = [&](json::Value& value) -> std::optional<json::DecodeError> {
    message.arguments = std::move(value);
    return std::nullopt;
  };
  json::RecordReader reader("Incoming");
  reader.field("seq", json::Presence::Required, json::into(seq))
      .field("type", json::Presence::Required, json::into(message.type))
      .field("command", json::Presence::Optional, json::into(message.command))
      .field("arguments", json::Presence::OrNull, take_any);
  if (auto fault = reader.read(*parsed)) return std::unexpected(std::move(fault->message));
  // `seq` is a required field, so a read without a fault has filled it.
  message.seq = *seq;
  return message;
}

} // namespace dap
