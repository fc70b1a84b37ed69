#include "code-host/serve/object/object_dto.hpp"

#include <bit>
#include <cstdint>

namespace codehost::object {

json::Value object_json(const tev::ObjectEntry& entry) {
  return json::Value::object({{"attribute", entry.attribute},
                              {"changed", static_cast<long long>(std::bit_cast<std::int64_t>(entry.changed))},
                              {"library", entry.library},
                              {"object", entry.object},
                              {"owner", entry.owner},
                              {"size", static_cast<unsigned long long>(entry.size)},
                              {"text", entry.text},
                              {"type", entry.type}});
}

json::Value library_json(const tev::LibraryEntry& entry) {
  return json::Value::object({{"kind", entry.kind == tev::LibraryKind::Test ? "test" : "production"},
                              {"library", entry.name},
                              {"text", entry.text}});
}

json::Value property_json(const tev::ObjectProperty& property) {
  return json::Value::object({{"name", property.name}, {"value", property.value}});
}

} // namespace codehost::object
