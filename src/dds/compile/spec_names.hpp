// The name in positions 19-28 of a specification, checked by the name rules.
#pragma once

#include <optional>
#include <string_view>

#include "dds/messages/compile_message.hpp"
#include "dds/names/dds_name.hpp"
#include "dds/source/source_line.hpp"

namespace dds {

// The name of a named specification (record format, key, ...): DDS0115 with the kind text when
// positions 19-28 are blank, DDS0108 with the parser's reason when the name is not valid.
std::optional<DdsName> require_spec_name(const SourceLine& line, std::string_view kind, Messages& messages);

// The name of a field line: DDS0116 when there is none, DDS0108 when it is not valid.
std::optional<DdsName> field_spec_name(const SourceLine& line, Messages& messages);

} // namespace dds
