// The DDS keywords completion offers before the document's names, in their fixed order.
#pragma once

#include <span>

#include "lsp-common/language_support.hpp"

namespace lspdds {

std::span<const lsp::CompletionWord> dds_keywords();

} // namespace lspdds
