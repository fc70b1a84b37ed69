// The file-level keywords of a database file, as the file's compiler records them: each value
// with the record of its keyword, for the messages that the end checks place there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dds/names/dds_name.hpp"

namespace dds {

enum class UniqueNulls : std::uint8_t { IncNull = 0, ExcNull = 1 };
enum class ArrivalOrder : std::uint8_t { Fifo = 0, Lifo = 1, Fcfo = 2 };

// "FIFO", "LIFO" or "FCFO".
std::string_view arrival_order_name(ArrivalOrder order);

struct Unique {
  UniqueNulls nulls = UniqueNulls::IncNull;
  std::size_t record = 0;
  bool operator==(const Unique&) const = default;
};

struct Arrival {
  ArrivalOrder order = ArrivalOrder::Fifo;
  std::size_t record = 0;
  bool operator==(const Arrival&) const = default;
};

// A file named by a file-level keyword, with the record of the keyword. REF keeps the record
// format it named in file.format.
struct FileKeywordRef {
  FileRef file;
  std::size_t record = 0;
  bool operator==(const FileKeywordRef&) const = default;
};

struct FileKeywords {
  std::optional<std::size_t> dynslt;  // logical files only: the keyword's record
  std::optional<std::size_t> jdftval; // logical files only
  std::optional<std::string> text;
  std::optional<Unique> unique;
  std::optional<FileKeywordRef> ref;
  std::optional<FileKeywordRef> refaccpth;
  std::optional<FileRef> altseq;
  std::optional<Arrival> arrival;
  std::optional<std::uint16_t> ccsid;

  bool operator==(const FileKeywords&) const = default;
};

} // namespace dds
