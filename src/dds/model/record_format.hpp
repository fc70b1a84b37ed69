// A record format of a database file: its fields in source order and its key fields in key
// order, with the key limits every database compiler applies when it closes a format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dds/messages/compile_message.hpp"
#include "dds/model/field_def.hpp"
#include "dds/model/logical_parts.hpp"
#include "dds/names/dds_name.hpp"

namespace dds {

enum class KeySort : std::uint8_t { Signed = 0, Unsigned = 1, Absval = 2, Zone = 3, Digit = 4 };

struct KeyField {
  std::size_t field = 0;  // index into the format's fields
  std::size_t record = 0; // source record of the K line
  DdsName name;
  KeySort sort = KeySort::Unsigned;
  bool descending = false; // DESCEND
  bool no_altseq = false;  // NOALTSEQ

  bool operator==(const KeyField&) const = default;
};

struct RecordFormat {
  DdsName name;
  std::vector<FieldDef> fields;
  std::vector<KeyField> keys;
  std::optional<std::string> text;  // TEXT
  std::optional<FileRef> format;    // FORMAT
  std::size_t record = 0;           // source record of the R line
  std::uint32_t record_length = 0;
  // Logical files only.
  BasedOn based_on = BasedOn::None;
  std::vector<FileRef> files;                 // PFILE or JFILE, as written
  std::vector<DdsName> based_on_formats;      // the record format taken from each file
  std::vector<FieldSource> sources;           // one per field
  std::vector<JoinSpec> joins;
  std::vector<SelectOmit> select_omits;
  bool no_keys = false;                       // K *NONE

  bool operator==(const RecordFormat&) const = default;
};

// The index of the field that a key or select/omit line names: the format's field of that name;
// else, in a format over PFILE, the first field whose RENAME or CONCAT names a based-on field of
// that name. None when neither names it.
std::optional<std::size_t> field_named_by(const RecordFormat& format, const DdsName& name);

inline constexpr std::size_t kMaxKeyFields = 120;
inline constexpr std::uint64_t kMaxKeyLength = 2000;

// The sum of the key byte lengths of the key fields (the 2 bytes of VARLEN not counted).
std::uint64_t key_length(const RecordFormat& format);

// More than 120 key fields: DDS1026; a key longer than 2000 bytes: DDS1025; both at the record
// of the last key field. Nothing without key fields.
void check_key_limits(const RecordFormat& format, Messages& messages);

} // namespace dds
