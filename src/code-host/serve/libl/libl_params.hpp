// The params records of the library-list methods, with their readers. Both take an object or an
// array in member order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/json_decode.hpp"

namespace codehost::libl {

// libl.set: the user part in search order (may be empty) and the current library (null: none).
struct LiblSetParams {
  std::string name;
  std::vector<std::string> user;
  std::optional<std::string> current;
};
json::Decoded<LiblSetParams> read_libl_set_params(json::Value& params);

} // namespace codehost::libl
