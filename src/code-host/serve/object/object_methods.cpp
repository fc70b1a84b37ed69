#include "code-host/serve/object/object_methods.hpp"

#include "code-host/serve/object/object_dto.hpp"
#include "code-host/serve/object/object_params.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/session_use.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

namespace {

constexpr std::uint16_t kObjectVersion = 8;

} // namespace

rpc::HandlerResult object_libraries(ServeState& state, json::Value params) {
  auto p = decode_params(params, object::read_libraries_params);
  if (!p) return std::unexpected(std::move(p.error()));
  tev::LibraryFilter filter{std::move(p->pattern).value_or(""), 0, tev::kPageSize};
  auto entries = with_session(state, p->name, kObjectVersion, [&](Backend& backend) {
    return tev::gather_pages<tev::LibraryEntry>([&](std::uint32_t offset) {
      filter.offset = offset;
      return backend.development().list_libraries(filter);
    });
  });
  if (!entries) return std::unexpected(std::move(entries.error()));
  return object::array_json(*entries, object::library_json);
}

rpc::HandlerResult object_list(ServeState& state, json::Value params) {
  auto p = decode_params(params, object::read_list_params);
  if (!p) return std::unexpected(std::move(p.error()));
  auto library = trimmed_name("library", p->library);
  if (!library) return std::unexpected(std::move(library.error()));
  tev::ObjectFilter filter{std::move(*library), std::move(p->pattern).value_or(""), std::move(p->types),
                           std::move(p->attribute), 0, tev::kPageSize};
  auto entries = with_session(state, p->name, kObjectVersion, [&](Backend& backend) {
    return tev::gather_pages<tev::ObjectEntry>([&](std::uint32_t offset) {
      filter.offset = offset;
      return backend.development().list_objects(filter);
    });
  });
  if (!entries) return std::unexpected(std::move(entries.error()));
  return object::array_json(*entries, object::object_json);
}

rpc::HandlerResult object_properties(ServeState& state, json::Value params) {
  auto p = decode_params(params, object::read_properties_params);
  if (!p) return std::unexpected(std::move(p.error()));
  auto library = trimmed_name("library", p->library);
  if (!library) return std::unexpected(std::move(library.error()));
  auto name = trimmed_name("object", p->object);
  if (!name) return std::unexpected(std::move(name.error()));
  auto type = trimmed_name("type", p->type);
  if (!type) return std::unexpected(std::move(type.error()));
  ipc::ObjectName target{std::move(*library), std::move(*name)};
  auto properties = with_session(state, p->name, kObjectVersion,
                                 [&](Backend& backend) { return backend.development().describe_object(target, *type); });
  if (!properties) return std::unexpected(std::move(properties.error()));
  return object::array_json(*properties, object::property_json);
}

} // namespace codehost
