/*
 * Reads the arguments of launch and attach, each through one RecordReader whose fields fill the
 * given struct. Two helpers supply the field readers for lists of texts and for the nested
 * credentials.
 */
#include "dap/launch/launch_args.hpp"

namespace dap {

namespace {

// The returned reader keeps a reference to out, which must therefore outlive it. The list is
// replaced only after the whole sequence was read; on a fault it keeps what it held.
json::FieldReader into_texts(std::vector<std::string>& out) {
  return [&out](json::Value& v) -> std::optional<json::DecodeError> {
    auto texts = json::read_sequence<std::string>(v, json::read_string);
    if (!texts) return std::move(texts.error());
    out = std::move(*texts);
    return std::nullopt;
  };
}

json::FieldReader into_credentials(Credentials& out) {
  return json::into_record([&out](json::Value& v) { return read_credentials(v, out); });
}

} // namespace

// The fields stand in the order in which an array gives them, so a member put in between would
// shift the meaning of all later elements.
std::optional<json::DecodeError> read_launch_args(json::Value& value, LaunchArgs& out) {
  json::RecordReader reader("LaunchArgs");
  reader.field("mode", json::Presence::OrNull, json::into(out.mode))
      .field("program", json::Presence::OrNull, json::into(out.program))
      .field("programs", json::Presence::Optional, into_texts(out.programs))
      .field("command", json::Presence::OrNull, json::into(out.command))
      .field("recompileOffer", json::Presence::Optional, json::into(out.recompile_offer))
      .field("user", json::Presence::OrNull, json::into(out.user))
      .field("orvex", json::Presence::Required, into_credentials(out.orvex));
  return reader.read(value);
}

std::optional<json::DecodeError> read_attach_args(json::Value& value, AttachArgs& out) {
  json::RecordReader reader("AttachArgs");
  reader.field("job", json::Presence::Required, json::into(out.job))
      .field("programs", json::Presence::Optional, into_texts(out.programs))
      .field("orvex", json::Presence::Required, into_credentials(out.orvex));
  return reader.read(value);
}

} // namespace dap
