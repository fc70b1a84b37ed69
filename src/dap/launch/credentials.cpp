/*
 * Describes the connection settings and the library list to a RecordReader, one field after
 * another, and then has it read the value. The field calls stand in the array order that the
 * header gives, so the two must be kept alike.
 */
#include "dap/launch/credentials.hpp"

namespace dap {

std::optional<json::DecodeError> read_library_list(json::Value& value, LibraryList& out) {
  json::RecordReader reader("LibraryList");
  reader.field("user", json::Presence::Optional, json::into(out.user))
      .field("current", json::Presence::OrNull, json::into(out.current));
  return reader.read(value);
}

std::optional<json::DecodeError> read_credentials(json::Value& value, Credentials& out) {
  json::RecordReader reader("Credentials");
  reader.field("host", json::Presence::Required, json::into(out.host))
      .field("port", json::Presence::OrNull, json::into(out.port))
      .field("user", json::Presence::Required, json::into(out.user))
      .field("password", json::Presence::Required, json::into_secret(out.password))
      .field("caFile", json::Presence::OrNull, json::into(out.ca_file))
      .field("libraryList", json::Presence::OrNull, json::into_record([&out](json::Value& v) {
               // Reads into a local list first, so that the optional member is set only after a
               // complete read. A fault leaves it untouched and is handed to the outer reader.
               LibraryList list;
               auto fault = read_library_list(v, list);
               if (!fault) out.library_list = std::move(list);
               return fault;
             }));
  return reader.read(value);
}

} // namespace dap
