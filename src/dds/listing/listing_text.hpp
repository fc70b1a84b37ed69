// The small texts the compilers prepare for the listing: the access-path summary of a record
// format, apostrophes doubled inside quoted values, and a select/omit value as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dds/model/field_def.hpp"
#include "dds/model/file_keywords.hpp"
#include "dds/model/record_format.hpp"

namespace dds {

// "arrival sequence" without key fields; otherwise the uniqueness, the arrival order and ALTSEQ
// when given, and the key length, joined by "; ".
std::string describe_access_path(const RecordFormat& format, std::optional<UniqueNulls> unique,
                                 std::optional<ArrivalOrder> arrival, const std::optional<FileRef>& altseq);

// Every ' written as ''.
std::string double_apostrophes(std::string_view text);

// A word as written, a quoted value in apostrophes (its own doubled), hexadecimal bytes as X'C1F0'.
std::string condition_value_display(const ConditionValue& value);

} // namespace dds
