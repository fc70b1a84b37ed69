/*
 * Turns the JSON params of the spool read, download and cancel requests into typed records. Each
 * reader binds the fields of a local record to a RecordReader, lets it fill them, and returns
 * either the record or the first fault it reports. Fields are listed in the order of the array
 * form, so reordering the calls would change what a positional request means. Page ranges and
 * blank paths are not checked here.
 */
#include "code-host/serve/spool/read_params.hpp"

#include <array>

namespace codehost::spool {

using json::Presence;

namespace {

json::FieldReader into_format(DownloadFormat& out) {
  return [&out](json::Value& value) -> std::optional<json::DecodeError> {
    static constexpr std::array<std::string_view, 3> kWords{"text", "pdf", "scs"};
    auto word = json::read_word(value, kWords);
    if (!word) return std::move(word.error());
    // The word's index becomes the enumerator, so kWords must keep the order of DownloadFormat:
    // "pdf" is index 1, which is Pdf.
    out = static_cast<DownloadFormat>(*word);
    return std::nullopt;
  };
}

} // namespace

json::Decoded<ReadTextParams> read_read_text_params(json::Value& params) {
  ReadTextParams p;
  json::RecordReader reader("ReadTextParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("id", Presence::Required, into(p.id))
      .field("firstPage", Presence::OrNull, json::into(p.first_page))
      .field("lastPage", Presence::OrNull, json::into(p.last_page));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<DownloadParams> read_download_params(json::Value& params) {
  DownloadParams p;
  json::RecordReader reader("DownloadParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("id", Presence::Required, into(p.id))
      .field("format", Presence::Required, into_format(p.format))
      .field("to", Presence::Required, json::into(p.to))
      .field("download", Presence::OrNull, json::into(p.download));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<CancelParams> read_cancel_params(json::Value& params) {
  CancelParams p;
  json::RecordReader reader("CancelParams");
  reader.field("name", Presence::Required, json::into(p.name)).field("download", Presence::Required, json::into(p.download));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost::spool
