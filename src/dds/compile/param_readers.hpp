// Readers of keyword parameters. Each reports what it refuses (DDS0205 for a missing parameter,
// DDS0206 with a reason for a bad one, at the keyword) and gives nothing then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dds/lex/keyword.hpp"
#include "dds/messages/compile_message.hpp"
#include "dds/model/field_def.hpp"
#include "dds/names/dds_name.hpp"

namespace dds {

// The first parameter as text: quoted ("must be quoted") and at most max characters ("longer
// than {max} characters"). Without parameters, DDS0205.
std::optional<std::string> quoted_text_param(const DdsKeyword& keyword, std::size_t max, Messages& messages);

// The parameter at index as an unsigned 32-bit number: a word of an optional "+" and digits
// ("must be a number"). A missing parameter gives DDS0205 with index + 1 and the count given.
std::optional<std::uint32_t> number_param(const DdsKeyword& keyword, std::size_t index, Messages& messages);

// One decimal number: an optional sign, then digits with at most one ".", at least one digit.
bool is_decimal_literal(std::string_view text);

// A value of VALUES, RANGE or COMP: for a character field a quoted or hexadecimal parameter
// ("must be quoted"), for a numeric one a word that is a decimal literal ("must be a number").
std::optional<ConditionValue> parse_condition_value(const DdsKeyword& keyword, std::size_t index, bool numeric,
                                                    Messages& messages);

// Every parameter as a condition value; nothing at the first one refused (the only message).
std::optional<std::vector<ConditionValue>> parse_condition_values(const DdsKeyword& keyword, bool numeric,
                                                                  Messages& messages);

// The parameter at index as a record format or field name: a word that parse_unquoted_name
// accepts ("must be a field name").
std::optional<DdsName> field_name_param(const DdsKeyword& keyword, std::size_t index, Messages& messages);

// The one parameter of FLTPCN: true for *DOUBLE, false for *SINGLE ("use *SINGLE or *DOUBLE").
std::optional<bool> double_precision_param(const DdsKeyword& keyword, Messages& messages);

// Exactly one parameter, read as field_name_param.
std::optional<DdsName> single_name_param(const DdsKeyword& keyword, Messages& messages);

// The parameter at index as a file: a word ("must be a file name") that parse_qualified_name
// accepts (its reason otherwise). A missing parameter gives DDS0205 with index + 1.
std::optional<FileRef> file_name_param(const DdsKeyword& keyword, std::size_t index, Messages& messages);

} // namespace dds
