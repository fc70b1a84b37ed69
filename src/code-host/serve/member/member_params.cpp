/*
 * Decodes the JSON parameters of the member methods into typed records. Each reader declares a
 * record, binds its keys to the record's fields and calls read once; a fault is returned in place
 * of the record, so callers get no partly filled one. The record must stay in place until read has
 * run, since that is when its fields are filled. Empty names and malformed dates pass here and are
 * refused later by the checks in the operations.
 */
#include "code-host/serve/member/member_params.hpp"

namespace codehost::member {

using json::ArrayForm;
using json::Presence;

// Reads one line of member.write. Sequence number and date stay plain texts at this stage, so "99"
// as a date decodes and is refused only by parse_date.
json::Decoded<MemberLine> read_line_dto(json::Value& value) {
  MemberLine line;
  json::RecordReader reader("LineDto", ArrayForm::Exact);
  reader.field("seq", Presence::Required, json::into(line.seq))
      .field("date", Presence::Required, json::into(line.date))
      .field("text", Presence::Required, json::into(line.text));
  if (auto fault = reader.read(value)) return std::unexpected(std::move(*fault));
  return line;
}

json::Decoded<ReadParams> read_read_params(json::Value& params) {
  ReadParams p;
  json::RecordReader reader("ReadParams", ArrayForm::Refused);
  reader.field("name", Presence::Required, json::into(p.name)).field("lock", Presence::Required, json::into(p.lock));
  // Adds the keys of the reference beside name and lock, so they sit flat in the same object; the
  // readers that mix them in like this refuse the array form.
  json::member_keys(reader, p.ref);
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<WriteParams> read_write_params(json::Value& params) {
  WriteParams p;
  json::RecordReader reader("WriteParams", ArrayForm::Refused);
  reader.field("name", Presence::Required, json::into(p.name))
      .field("lines", Presence::Required,
             [&p](json::Value& v) -> std::optional<json::DecodeError> {
               json::Array* items = v.if_array();
               // A value that is no array is a type fault; an empty array is accepted and gives no
               // lines.
               if (!items) return json::invalid_type(v, "a sequence");
               p.lines.reserve(items->size());
               // The first line that fails to decode ends the loop, and its fault becomes the
               // fault of the whole request.
               for (json::Value& item : *items) {
                 auto line = read_line_dto(item);
                 if (!line) return std::move(line.error());
                 p.lines.push_back(std::move(*line));
               }
               return std::nullopt;
             })
      .field("renumber", Presence::Optional, json::into(p.renumber));
  json::member_keys(reader, p.ref);
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

// A null pattern is kept apart from an empty text here; session_list_members is where the two
// become one.
json::Decoded<ListParams> read_list_params(json::Value& params) {
  ListParams p;
  json::RecordReader reader("ListParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("library", Presence::Required, json::into(p.library))
      .field("file", Presence::Required, json::into(p.file))
      .field("pattern", Presence::OrNull, json::into(p.pattern));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

// Serves both unlock and delete.
json::Decoded<MemberParams> read_member_params(json::Value& params) {
  MemberParams p;
  json::RecordReader reader("MemberParams", ArrayForm::Refused);
  reader.field("name", Presence::Required, json::into(p.name));
  json::member_keys(reader, p.ref);
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<CreateParams> read_create_params(json::Value& params) {
  CreateParams p;
  json::RecordReader reader("CreateParams", ArrayForm::Refused);
  reader.field("name", Presence::Required, json::into(p.name))
      .field("type", Presence::Required, json::into(p.type))
      .field("text", Presence::Optional, json::into(p.text));
  json::member_keys(reader, p.ref);
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

// Both attributes may be none, and that state is carried through to the develop call.
json::Decoded<ChangeParams> read_change_params(json::Value& params) {
  ChangeParams p;
  json::RecordReader reader("ChangeParams", ArrayForm::Refused);
  reader.field("name", Presence::Required, json::into(p.name))
      .field("type", Presence::OrNull, json::into(p.type))
      .field("text", Presence::OrNull, json::into(p.text));
  json::member_keys(reader, p.ref);
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

// The reference names the member as it is now; newName is a bare member name, trimmed and tested
// by member_rename.
json::Decoded<RenameParams> read_rename_params(json::Value& params) {
  RenameParams p;
  json::RecordReader reader("RenameParams", ArrayForm::Refused);
  reader.field("name", Presence::Required, json::into(p.name))
      .field("newName", Presence::Required, json::into(p.new_name));
  json::member_keys(reader, p.ref);
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<json::MemberKeys> read_member_ref_dto(json::Value& value) {
  json::MemberKeys ref;
  json::RecordReader reader("MemberRefDto");
  json::member_keys(reader, ref);
  if (auto fault = reader.read(value)) return std::unexpected(std::move(*fault));
  return ref;
}

// The two references sit in nested records under from and to, since their keys would collide if
// they were flat as in the other requests.
json::Decoded<CopyParams> read_copy_params(json::Value& params) {
  CopyParams p;
  json::RecordReader reader("CopyParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("from", Presence::Required, json::into_record(p.from, read_member_ref_dto))
      .field("to", Presence::Required, json::into_record(p.to, read_member_ref_dto))
      .field("replace", Presence::Optional, json::into(p.replace));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost::member
