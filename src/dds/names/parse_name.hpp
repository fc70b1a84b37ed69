// The one name parser of the DDS compiler: record format and field names, key fields, names
// inside keyword parameters and the file names of REF, REFFLD, FORMAT, REFACCPTH, ALTSEQ, PFILE
// and JFILE. The parsers report nothing themselves; callers choose the message.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "dds/names/dds_name.hpp"
#include "dds/names/name_error.hpp"

namespace dds {

// A name as lexed (UTF-8, no surrounding blanks). Unquoted: at most 10 characters, the first
// A-Z, $, # or @ (or a national character that a code page puts in their place, such as Ñ), the
// others also 0-9 or _, ASCII letters upper-cased. Quoted ("…"): at most 8
// characters between the quotes, none a double quote, a control character or one CCSID 37 lacks;
// stored with its quotes and case.
std::expected<DdsName, NameError> parse_name(std::string_view text);

// [library/]file: *LIBL without a library; *LIBL and *CURLIB in any case of letters. Fails with
// the error text of the part that failed, the library tested first.
std::expected<FileRef, std::string> parse_qualified_name(std::string_view text);

// A record format or field name: quoted names are refused ("quoted names are not allowed");
// otherwise parse_name, failing with its error text.
std::expected<DdsName, std::string> parse_unquoted_name(std::string_view text);

} // namespace dds
