#include "code-host/serve/action/action_params.hpp"

#include <array>

namespace codehost {

using json::ArrayForm;
using json::Presence;

namespace {

json::FieldReader into_action_kind(ActionKind& out) {
  return [&out](json::Value& value) -> std::optional<json::DecodeError> {
    static constexpr std::array<std::string_view, 2> kWords{"compile", "command"};
    auto word = json::read_word(value, kWords);
    if (!word) return std::move(word.error());
    out = static_cast<ActionKind>(*word);
    return std::nullopt;
  };
}

} // namespace

std::string_view action_kind_word(ActionKind kind) { return kind == ActionKind::Compile ? "compile" : "command"; }

json::Decoded<RunParams> read_run_params(json::Value& params) {
  RunParams p;
  json::RecordReader reader("RunParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("command", Presence::Required, json::into(p.command))
      .field("kind", Presence::Required, into_action_kind(p.kind))
      .field("run", Presence::OrNull, json::into(p.run));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<RunCancelParams> read_run_cancel_params(json::Value& params) {
  RunCancelParams p;
  json::RecordReader reader("CancelParams");
  reader.field("name", Presence::OrNull, json::into(p.name)).field("run", Presence::Required, json::into(p.run));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<CheckParams> read_check_params(json::Value& params) {
  CheckParams p;
  json::RecordReader reader("CheckParams", ArrayForm::Exact);
  reader.field("name", Presence::Required, json::into(p.name))
      .field("command", Presence::Required, json::into(p.command));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost
