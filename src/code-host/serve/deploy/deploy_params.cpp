/*
 * Turns the JSON params of the two deployment methods into typed records. Each reader declares its
 * fields against the members of a fresh record, then reads the params once. A fault is returned in
 * place of the record, so a caller gets no half-filled one.
 */
#include "code-host/serve/deploy/deploy_params.hpp"

namespace codehost::deploy {

using json::ArrayForm;
using json::Presence;

json::Decoded<MemberParams> read_member_params(json::Value& params) {
  MemberParams p;
  // With the array form refused, values are matched by key alone.
  json::RecordReader reader("MemberParams", ArrayForm::Refused);
  reader.field("name", Presence::Required, json::into(p.name))
      .field("type", Presence::Required, json::into(p.type))
      .field("text", Presence::Optional, json::into(p.text))
      .field("lines", Presence::Required, json::into(p.lines))
      .field("expect", Presence::OrNull, json::into(p.expect));
  // The reference keys join the same reader, so they must be declared before the read below.
  json::member_keys(reader, p.ref);
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<PathParams> read_path_params(json::Value& params) {
  PathParams p;
  json::RecordReader reader("PathParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("from", Presence::Required, json::into(p.from))
      .field("path", Presence::Required, json::into(p.path))
      .field("ccsid", Presence::OrNull, json::into(p.ccsid))
      .field("expect", Presence::OrNull, json::into(p.expect))
      .field("transfer", Presence::OrNull, json::into(p.transfer));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost::deploy
