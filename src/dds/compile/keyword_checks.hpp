// The small checks every database compiler runs on a specification and its keywords. Each
// appends its messages and never stops the compile; a message about a keyword is placed at the
// keyword, any other at the specification's record.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dds/lex/keyword.hpp"
#include "dds/messages/compile_message.hpp"
#include "dds/model/data_type.hpp"
#include "dds/names/dds_name.hpp"
#include "dds/source/source_line.hpp"

namespace dds {

// Conditioning in positions 8-16: DDS0114 (a warning); anything in positions 39-44: DDS0113.
void check_database_positions(const SourceLine& line, Messages& messages);

// Whether the keyword has min to max parameters; otherwise DDS0205 with the allowed count ("1",
// or "1 to 3" when the bounds differ) and the count given.
bool check_param_count(const DdsKeyword& keyword, std::size_t min, std::size_t max, Messages& messages);

// A keyword the level does not accept: DDS0207 for one of the keywords the database compilers
// know (naming the level and "physical" or "logical"), DDS0209 for any other.
void refuse_keyword(const DdsKeyword& keyword, std::string_view level, bool logical, Messages& messages);

// True for the 49 keywords the database compilers know.
bool is_known_keyword(std::string_view name);

// DDS0206 with the keyword's name, the parameter at index as parameter_display writes it, and
// the reason.
void report_param_invalid(const DdsKeyword& keyword, std::size_t index, std::string_view reason,
                          Messages& messages);

// DDS1014: the keyword does not apply to the field's type.
void report_keyword_type(const DdsName& field, DataType type, Messages& messages, const DdsKeyword& keyword);

// Whether the length lies in the type's range (for J also even); otherwise DDS1005 with the
// range at record. field is the field's name as messages show it.
bool check_type_length(std::string_view field, DataType type, std::uint32_t length, std::size_t record,
                       Messages& messages);

// Whether a float of length digits fits its precision: single precision holds at most 9;
// otherwise DDS1032 at record. field is the field's name as messages show it.
bool check_float_digits(std::string_view field, std::uint32_t length, bool double_precision, std::size_t record,
                        Messages& messages);

// One parameter as messages show it: a word as written; a quoted string in apostrophes with each
// apostrophe inside doubled; hexadecimal bytes as X'C1F0'; a list as "(" its items separated by
// one blank ")". Deep lists are written without recursion.
std::string parameter_display(const KeywordParam& param);

} // namespace dds
