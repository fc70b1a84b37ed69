#include "code-host/serve/object/object_params.hpp"

namespace codehost::object {

using json::ArrayForm;
using json::Presence;

json::Decoded<PropertiesParams> read_properties_params(json::Value& params) {
  PropertiesParams p;
  json::RecordReader reader("PropertiesParams", ArrayForm::Exact);
  reader.field("name", Presence::Required, json::into(p.name))
      .field("library", Presence::Required, json::into(p.library))
      .field("object", Presence::Required, json::into(p.object))
      .field("type", Presence::Required, json::into(p.type));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<ListParams> read_list_params(json::Value& params) {
  ListParams p;
  json::RecordReader reader("ListParams");
  reader.field("name", Presence::Required, json::into(p.name))
      .field("library", Presence::Required, json::into(p.library))
      .field("pattern", Presence::OrNull, json::into(p.pattern))
      .field("types", Presence::OrNull, json::into(p.types))
      .field("attribute", Presence::OrNull, json::into(p.attribute));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

json::Decoded<LibrariesParams> read_libraries_params(json::Value& params) {
  LibrariesParams p;
  json::RecordReader reader("LibrariesParams");
  reader.field("name", Presence::Required, json::into(p.name)).field("pattern", Presence::OrNull, json::into(p.pattern));
  if (auto fault = reader.read(params)) return std::unexpected(std::move(*fault));
  return p;
}

} // namespace codehost::object
