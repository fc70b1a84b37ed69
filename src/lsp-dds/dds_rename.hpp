// Renaming in fixed columns: a name in positions 19-28 keeps the columns after it in place, and
// no rename may push a keyword past position 80.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp-common/language_support.hpp"

namespace lspdds {

// Adjusts the edits of a rename to new_name (trimmed) in text: an edit starting in positions
// 19-28 is padded with blanks when the new name is shorter, or widened over the blanks after the
// old name when it is longer. The refusal text when the new name does not fit in positions 19-28,
// or when an edited line would hold anything but white space after position 80.
std::optional<std::string> keep_columns(std::string_view text, std::string_view new_name,
                                        std::vector<lsp::RenameEdit>& edits);

} // namespace lspdds
