// The compiler listing: the source records with their sequence numbers and messages, the record
// formats the compiler built, every message and a closing summary, as one plain text.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dds/messages/compile_message.hpp"
#include "dds/model/record_format.hpp"
#include "dds/source/source_record.hpp"

namespace dds {

// The lines above the Type line; the compile entry gives none of them.
struct ListingHeader {
  std::optional<std::string> file;
  std::optional<std::string> source;
  std::optional<std::string> title_note; // from column 101 of the title line
};

struct FormatListing {
  std::vector<std::string> keywords; // one line each under the format's heading
  std::string access_path;           // describe_access_path of the format
  const RecordFormat* format = nullptr; // the compiled format, read while the listing is written
};

// What a database file's compiler shows of the file it built.
struct ListingModel {
  std::vector<std::string> file_keywords; // one line each
  std::vector<FormatListing> formats;
};

inline constexpr std::string_view kPhysicalFileType = "Physical file (PF)";
inline constexpr std::string_view kLogicalFileType = "Logical file (LF)";
inline constexpr std::string_view kPrinterFileType = "Printer file (PRTF)";

// The whole listing; every line ends with "\n". A model is absent for printer files and for a
// database file the compiler built no format of.
std::string write_listing(std::span<const SourceRecord> records, const ListingModel* model, const Messages& messages,
                          const ListingHeader& header, std::string_view type_text);

} // namespace dds
