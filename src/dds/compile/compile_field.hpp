// The field compiler: one field line of a database file, its usage column and its field
// keywords checked against the field's type, its length against the type's limits, and the
// values stored in the finished FieldDef.
#pragma once

#include <optional>
#include <string_view>

#include "dds/compile/field_keywords.hpp"
#include "dds/lex/keyword.hpp"
#include "dds/messages/compile_message.hpp"
#include "dds/model/field_def.hpp"
#include "dds/names/dds_name.hpp"
#include "dds/source/source_line.hpp"

namespace dds {

// The kind of database file a field is compiled for, which decides the usages it may have.
enum class FieldFile : std::uint8_t { Physical, Logical, Join };

// field is prepared by the caller: its type, length and decimal positions, and whatever a
// referenced field supplied. Gives the finished field, or none when its length, float precision
// or decimal positions are unusable (reported; the keywords after those checks are then not
// looked at). Every other problem is reported and costs only its keyword. An undescribed field has
// nothing to check its keywords against: it gets only the line's position checks, its name and
// its record, and stands by its name.
std::optional<FieldDef> compile_field(const SourceLine& line, FieldDef field, const DdsName& name,
                                      const FieldKeywordSet& keywords, Messages& messages,
                                      FieldFile file = FieldFile::Physical);

// The separator of DATSEP or TIMSEP: with no keyword the fixed separator, else fallback; a
// keyword on a format whose separator is fixed gives DDS1020 and the fixed one; otherwise one
// quoted character of "/-.,: ", or DDS0206 and fallback.
char separator_param(const std::optional<DdsKeyword>& keyword, std::optional<char> fixed, char fallback,
                     std::string_view format_name, Messages& messages);

} // namespace dds
