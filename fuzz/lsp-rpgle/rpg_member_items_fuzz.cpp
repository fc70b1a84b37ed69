// The editor's answer to "orvex/listMembers" as arbitrary JSON: read as a member list and, when it
// reads, turned into completion items under a prefix taken from the input's first line. Every
// item must come from one member, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lsp-rpgle/member_item.hpp"
#include "support/json.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t lf = input.find('\n');
  std::string_view prefix = lf == std::string_view::npos ? std::string_view() : input.substr(0, lf);
  std::string_view body = lf == std::string_view::npos ? input : input.substr(lf + 1);
  auto value = json::parse(body);
  if (!value) return 0;
  auto members = lsprpgle::read_member_items(*value);
  if (!members) return 0;
  require(value->if_array() && value->if_array()->size() == members->size());
  json::Value items = lsprpgle::member_completion_items(*members, prefix);
  require(items.if_array() && items.if_array()->size() <= members->size());
  std::size_t next = 0;
  for (const json::Value& item : *items.if_array()) {
    const std::string* label = item.find("label") ? item.find("label")->if_string() : nullptr;
    require(label != nullptr);
    while (next < members->size() && (*members)[next].member != *label) ++next;
    require(next < members->size());
    ++next;
  }
  return 0;
}
