// The params records of the IFS methods, with their readers. Paths are kept exactly as given;
// the methods refuse only empty ones, after decoding and before any session is looked up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "support/json_decode.hpp"

namespace codehost {

// ifs.readText, ifs.info, ifs.resolve, ifs.delete: {name, path} or [name, path].
struct PathParams {
  std::string name;
  std::string path;
};
json::Decoded<PathParams> read_path_params(json::Value& params);

// How a WriteFile run starts; the values are the mode byte of its first request.
enum class WriteMode : std::uint8_t { Create = 0, Replace = 1, Resume = 2 };
// "create", "replace" or "resume"; any other word is an unknown variant.
json::FieldReader into_write_mode(WriteMode& out);

// ifs.writeText: {name, path, text, mode, ccsid, expect}, or an array of exactly these six, in
// which null stands for an absent ccsid or expect.
struct WriteTextParams {
  std::string name;
  std::string path;
  std::string text;
  WriteMode mode = WriteMode::Create;
  std::optional<std::uint16_t> ccsid; // the file's CCSID on the host; none goes out as 0
  std::optional<std::string> expect;  // the change token the editor last saw
};
json::Decoded<WriteTextParams> read_write_text_params(json::Value& params);

// ifs.list: {name, path, pattern} or [name, path] / [name, path, pattern]; a null pattern is none.
struct ListParams {
  std::string name;
  std::string path;
  std::optional<std::string> pattern;
};
json::Decoded<ListParams> read_list_params(json::Value& params);

// ifs.copy, ifs.rename: {name, from, to, replace}; replace may be left off, but not null.
struct FromToParams {
  std::string name;
  std::string from;
  std::string to;
  bool replace = false;
};
json::Decoded<FromToParams> read_from_to_params(json::Value& params);

// ifs.mkdir: {name, path, parents}; parents may be left off, but not null.
struct MkdirParams {
  std::string name;
  std::string path;
  bool parents = false;
};
json::Decoded<MkdirParams> read_mkdir_params(json::Value& params);

// ifs.download: {name, path, to, transfer}; transfer may be left off or null.
struct DownloadParams {
  std::string name;
  std::string path; // the host file, as given
  std::string to;   // the local file, as given
  std::optional<std::string> transfer;
};
json::Decoded<DownloadParams> read_download_params(json::Value& params);

// ifs.upload: {name, from, path, ccsid, mode, transfer}; ccsid and transfer may be left off or null.
struct UploadParams {
  std::string name;
  std::string from; // the local file, as given
  std::string path; // the host file, as given
  std::optional<std::uint16_t> ccsid;
  WriteMode mode = WriteMode::Create;
  std::optional<std::string> transfer;
};
json::Decoded<UploadParams> read_upload_params(json::Value& params);

// ifs.cancel: {name, transfer}; the session name is read and not used.
struct CancelParams {
  std::string name;
  std::string transfer;
};
json::Decoded<CancelParams> read_cancel_params(json::Value& params);

} // namespace codehost
