#include "dap/launch/credentials.hpp"

namespace dap {

namespace {

// The kind of a value without the value itself.
std::string kind_of(const json::Value& v) {
  switch (v.kind()) {
  case json::Kind::Null: return "null";
  case json::Kind::Bool: return "boolean";
  case json::Kind::Int:
  case json::Kind::Uint: return "integer";
  case json::Kind::Double: return "floating point";
  case json::Kind::String: return "string";
  case json::Kind::Array: return "sequence";
  case json::Kind::Object: return "map";
  }
  return "value";
}

json::FieldReader into_password(support::SecretBytes& out) {
  return [&out](json::Value& v) -> std::optional<json::DecodeError> {
    if (v.if_string()) return json::into_secret(out)(v);
    return json::DecodeError{"invalid type: " + kind_of(v) + ", expected a string"};
  };
}

} // namespace

std::optional<json::DecodeError> read_library_list(json::Value& value, LibraryList& out) {
  json::RecordReader reader("LibraryList");
  reader
      .field("user", json::Presence::Optional,
             [&out](json::Value& v) -> std::optional<json::DecodeError> {
               auto user = json::read_sequence<std::string>(v, json::read_string);
               if (!user) return std::move(user.error());
               out.user = std::move(*user);
               return std::nullopt;
             })
      .field("current", json::Presence::OrNull, json::into(out.current));
  return reader.read(value);
}

std::optional<json::DecodeError> read_credentials(json::Value& value, Credentials& out) {
  json::RecordReader reader("Credentials");
  reader.field("host", json::Presence::Required, json::into(out.host))
      .field("port", json::Presence::OrNull, json::into(out.port))
      .field("user", json::Presence::Required, json::into(out.user))
      .field("password", json::Presence::Required, into_password(out.password))
      .field("caFile", json::Presence::OrNull, json::into(out.ca_file))
      .field("libraryList", json::Presence::OrNull, json::into_record([&out](json::Value& v) {
               LibraryList list;
               auto fault = read_library_list(v, list);
               if (!fault) out.library_list = std::move(list);
               return fault;
             }));
  return reader.read(value);
}

} // namespace dap
