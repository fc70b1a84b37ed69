/*
 * Decodes the JSON params of the IFS methods into plain records. Each read function makes a record
 * with its defaults, binds the record's fields to a RecordReader and runs it, which fills the
 * record in place or yields a fault that is returned instead. The order of the field calls is also
 * the order of the array form, so swapping two of them changes the meaning of an array a client
 * sends. Empty texts pass here; the methods refuse them.
 */
#include "code-host/serve/ifs/ifs_params.hpp"

#include <array>
#include <string_view>

namespace codehost {

using json::Presence;

json::Decoded<PathParams> read_path_params(json::Value& params) {
  PathParams p;
  json::RecordReader reader("PathParams");
  reader.field("name", Presence::Required, json::into(p.name)).field("path", Presence::Required, json::into(p.path));
  // The targets bound above are fields of the local record, so it must stay alive and unmoved
  // until this read is done. A fault drops the half-filled record.
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

// The returned reader keeps a reference to out, which must therefore outlive the read. On a bad
// word out keeps its old value.
json::FieldReader into_write_mode(WriteMode& out) {
  return [&out](json::Value& value) -> std::optional<json::DecodeError> {
    // The position of a word is cast straight to WriteMode, so this order must match the enum's
    // values: "replace" is at index 1, which is WriteMode::Replace.
    static constexpr std::array<std::string_view, 3> kWords{"create", "replace", "resume"};
    auto word = json::read_word(value, kWords);
    if (!word) return std::move(word.error());
    out = static_cast<WriteMode>(*word);
    return std::nullopt;
  };
}

json::Decoded<WriteTextParams> read_write_text_params(json::Value& params) {
  WriteTextParams p;
  // With the Exact form, a seventh field added here would make arrays of six a fault.
  json::RecordReader reader("WriteTextParams", json::ArrayForm::Exact);
  reader.field("name", Presence::Required, json::into(p.name))
      .field("path", Presence::Required, json::into(p.path))
      .field("text", Presence::Required, json::into(p.text))
      .field("mode", Presence::Required, into_write_mode(p.mode))
      .field("ccsid", Presence::OrNull, json::into(p.ccsid))
      .field("expect", Presence::OrNull, json::into(p.expect));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<ListParams> read_list_params(json::Value& params) {
  ListParams p;
  json::RecordReader reader("ListParams");
  // pattern has to stay last, since the two-element array leaves off the end.
  reader.field("name", Presence::Required, json::into(p.name))
      .field("path", Presence::Required, json::into(p.path))
      .field("pattern", Presence::OrNull, json::into(p.pattern));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<FromToParams> read_from_to_params(json::Value& params) {
  FromToParams p;
  json::RecordReader reader("FromToParams");
  // When replace is left off, the record's default of false is what reaches the host call.
  reader.field("name", Presence::Required, json::into(p.name))
      .field("from", Presence::Required, json::into(p.from))
      .field("to", Presence::Required, json::into(p.to))
      .field("replace", Presence::Optional, json::into(p.replace));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<MkdirParams> read_mkdir_params(json::Value& params) {
  MkdirParams p;
  json::RecordReader reader("MkdirParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("path", Presence::Required, json::into(p.path))
      .field("parents", Presence::Optional, json::into(p.parents));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<DownloadParams> read_download_params(json::Value& params) {
  DownloadParams p;
  json::RecordReader reader("DownloadParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("path", Presence::Required, json::into(p.path))
      .field("to", Presence::Required, json::into(p.to))
      .field("transfer", Presence::OrNull, json::into(p.transfer));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<UploadParams> read_upload_params(json::Value& params) {
  UploadParams p;
  json::RecordReader reader("UploadParams");
  // The source comes before the target, as in the download record, so here the local file is
  // second and the host path third. Unlike ifs.writeText, the upload accepts all three modes.
  reader.field("name", Presence::Required, json::into(p.name))
      .field("from", Presence::Required, json::into(p.from))
      .field("path", Presence::Required, json::into(p.path))
      .field("ccsid", Presence::OrNull, json::into(p.ccsid))
      .field("mode", Presence::Required, into_write_mode(p.mode))
      .field("transfer", Presence::OrNull, json::into(p.transfer));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<CancelParams> read_cancel_params(json::Value& params) {
  CancelParams p;
  json::RecordReader reader("CancelParams");
  // A request without name is a fault even though only transfer picks what to cancel.
  reader.field("name", Presence::Required, json::into(p.name)).field("transfer", Presence::Required, json::into(p.transfer));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost
