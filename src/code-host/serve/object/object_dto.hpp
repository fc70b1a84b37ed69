// The JSON forms of the catalogue records the editor receives: an object of object.list, a
// library of object.libraries and a property of object.properties, each with every member.
#pragma once

#include "support/json.hpp"
#include "tev-client/develop/catalogue_records.hpp"

namespace codehost::object {

// {attribute, changed, library, object, owner, size, text, type}; changed as the host's signed number.
json::Value object_json(const tev::ObjectEntry& entry);
// {kind: "test" | "production", library, text}.
json::Value library_json(const tev::LibraryEntry& entry);
// {name, value}.
json::Value property_json(const tev::ObjectProperty& property);

// A JSON array of the records in their order.
template <class T, class Write> json::Value array_json(const std::vector<T>& records, Write write) {
  json::Array items;
  items.reserve(records.size());
  for (const T& record : records) items.push_back(write(record));
  return json::Value(std::move(items));
}

} // namespace codehost::object
