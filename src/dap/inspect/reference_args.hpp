// The numbers the editor hands back to look into a stop: frame ids and `variablesReference`s.
// A number counts only as a JSON integer within its bounds; anything else (a fraction, a
// negative number, 0, null, text, a number too large) is stale. A member given twice counts by
// its last occurrence.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "dap/adapter_error.hpp"
#include "support/json.hpp"

namespace dap {

// The member of the arguments, or nullptr (also when the arguments are not an object).
const json::Value* argument(const json::Value& arguments, std::string_view name);

// The frame index (the frame id less one) of a frame id from 1 to 2^32.
std::optional<std::uint32_t> read_frame_index(const json::Value* frame_id);
// A `variablesReference` of at least 1.
std::optional<std::uint64_t> read_reference(const json::Value* reference);
// A text member, or the empty text when it is absent or not text.
std::string_view read_text(const json::Value* member);

// "That value is from an earlier stop; the job has gone on since."
AdapterError stale_reference(bool show_user);

} // namespace dap
