// The name of a symbol as the editor should see it: as written at its declaration when the span
// there holds the stored name (ASCII case aside), else the stored name.
#pragma once

#include <span>
#include <string>

#include "lsp-common/records.hpp"

namespace lsp {

std::string display_name(std::span<const Source> sources, const Symbol& symbol);

} // namespace lsp
