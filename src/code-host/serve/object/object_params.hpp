// The params records of the object methods, with their readers. Each takes an object or an array
// in member order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/json_decode.hpp"

namespace codehost::object {

// object.properties: all four members, also in the array form.
struct PropertiesParams {
  std::string name;
  std::string library;
  std::string object;
  std::string type;
};
json::Decoded<PropertiesParams> read_properties_params(json::Value& params);

// object.list: 2 to 5 elements; null pattern, types or attribute is none.
struct ListParams {
  std::string name;
  std::string library;
  std::optional<std::string> pattern;
  std::vector<std::string> types;
  std::optional<std::string> attribute;
};
json::Decoded<ListParams> read_list_params(json::Value& params);

// object.libraries: 1 or 2 elements; a null pattern is none.
struct LibrariesParams {
  std::string name;
  std::optional<std::string> pattern;
};
json::Decoded<LibrariesParams> read_libraries_params(json::Value& params);

} // namespace codehost::object
