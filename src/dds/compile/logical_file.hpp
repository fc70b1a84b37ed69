// The logical-file compiler: record formats over the files named by PFILE or JFILE, their
// fields taken by name, RENAME, CONCAT or SST, key fields, join specifications and select/omit.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "dds/lex/keyword.hpp"
#include "dds/messages/compile_message.hpp"
#include "dds/model/dds_file.hpp"
#include "dds/model/file_resolver.hpp"
#include "dds/source/source_line.hpp"

namespace dds {

// The file model, also when messages of severity 2 were given (the caller decides whether it
// stands); none when the source has no record format (DDS1001).
std::optional<DdsFile> compile_logical_file(std::span<const SourceLine> lines, const FileResolver& resolver,
                                            Messages& messages);

// A file of files: a word of digits (with an optional "+") numbering 1 to files.size(), or a word
// equal to one file's name (the library not compared), the first match winning. The 0-based
// index, or none; reports nothing.
std::optional<std::size_t> file_number_param(const DdsKeyword& keyword, std::size_t index,
                                             std::span<const FileRef> files);

// The keyword as written back: its name, then its parameters in parentheses, one blank apart.
std::string keyword_display(const DdsKeyword& keyword);

} // namespace dds
