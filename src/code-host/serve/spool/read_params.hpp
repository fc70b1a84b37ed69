// The params records of reading a spooled file (spool.readText) and of copying one to a local
// file (spool.download, stopped by spool.cancel), with their readers. The IFS handlers have
// records of the same names, so these live in a namespace of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "code-host/serve/spool_job_records.hpp"
#include "support/json_decode.hpp"

namespace codehost::spool {

// spool.readText: {name, id, firstPage, lastPage} or an array in this order; the pages may be
// left off or null (first page 1, last page 0: through the last page).
struct ReadTextParams {
  std::string name;
  SpooledFileIdDto id;
  std::optional<std::uint32_t> first_page;
  std::optional<std::uint32_t> last_page;
};
json::Decoded<ReadTextParams> read_read_text_params(json::Value& params);

// The form of a local copy, in the order the editor's words are listed.
enum class DownloadFormat : std::uint8_t { Text, Pdf, Scs };

// spool.download: {name, id, format, to, download} or an array in this order; download may be
// left off or null (an id is made up).
struct DownloadParams {
  std::string name;
  SpooledFileIdDto id;
  DownloadFormat format = DownloadFormat::Text;
  std::string to; // as sent; the worker trims it
  std::optional<std::string> download;
};
json::Decoded<DownloadParams> read_download_params(json::Value& params);

// spool.cancel: {name, download} or [name, download]; the name is not used.
struct CancelParams {
  std::string name;
  std::string download;
};
json::Decoded<CancelParams> read_cancel_params(json::Value& params);

} // namespace codehost::spool
