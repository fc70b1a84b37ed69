// One key specification (K in position 17) against the record format being compiled.
#pragma once

#include <optional>

#include "dds/messages/compile_message.hpp"
#include "dds/model/record_format.hpp"
#include "dds/source/source_line.hpp"

namespace dds {

// The key field of the line: a field of the format not yet a key, with its sort (SIGNED for
// numeric fields, else UNSIGNED, unless one of SIGNED, UNSIGNED, ABSVAL, ZONE, DIGIT says
// otherwise), DESCEND and NOALTSEQ. None when the key is refused.
std::optional<KeyField> compile_key_spec(const SourceLine& line, const RecordFormat& format, bool has_altseq,
                                         bool logical, Messages& messages);

// Whether positions 29-38 hold anything: a reference mark, a length, a data type, decimal
// positions or a usage.
bool has_columns_29_to_38(const SourceLine& line);

} // namespace dds
