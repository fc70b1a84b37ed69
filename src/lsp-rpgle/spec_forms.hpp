// The answer to "orvex/specForms": the specification layouts, for the editor's column rulers.
#pragma once

#include <span>

#include "rpg/specs/spec_table.hpp"
#include "support/json.hpp"

namespace lsprpgle {

// The forms in table order, each with its fields in table order, under the document's keys
// (`id`, `letter`, `title`, `fields`; `name`, `from`, `to`, `ruler`).
json::Value write_spec_forms(std::span<const rpg::Form> forms);

} // namespace lsprpgle
