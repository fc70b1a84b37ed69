/*
 * Picks members out of a request's arguments and turns them into checked frame indexes, references
 * and texts. A member that is not found comes back as a null pointer, which the readers take as
 * absent, so a caller can nest the two calls and test only the final result.
 */
#include "dap/inspect/reference_args.hpp"

namespace dap {

const json::Value* argument(const json::Value& arguments, std::string_view name) {
  return arguments.is_object() ? arguments.find_last(name) : nullptr;
}

std::optional<std::uint32_t> read_frame_index(const json::Value* frame_id) {
  if (!frame_id || !frame_id->is_integer()) return std::nullopt;
  auto id = frame_id->as_u64();
  // The upper bound is included because the id is one more than the index: id 4294967296 gives
  // index 4294967295, the largest that fits the result.
  if (!id || *id < 1 || *id > (std::uint64_t{1} << 32)) return std::nullopt;
  return static_cast<std::uint32_t>(*id - 1);
}

std::optional<std::uint64_t> read_reference(const json::Value* reference) {
  if (!reference || !reference->is_integer()) return std::nullopt;
  auto value = reference->as_u64();
  if (!value || *value < 1) return std::nullopt;
  return *value;
}

std::string_view read_text(const json::Value* member) {
  const std::string* text = member ? member->if_string() : nullptr;
  // The view points into the JSON value, so it must not outlive the arguments.
  return text ? std::string_view(*text) : std::string_view();
}

AdapterError stale_reference(bool show_user) {
  return AdapterError{"That value is from an earlier stop; the job has gone on since.", std::nullopt, show_user};
}

} // namespace dap
