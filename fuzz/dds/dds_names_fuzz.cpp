// Arbitrary text through the name parsers: nothing may crash, an accepted name displays as a
// text that parses back to the same name, and every refusal has a text and a debug form.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "dds/names/parse_name.hpp"
#include "support/utf8.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto name = dds::parse_name(text)) {
    std::string shown = fmt::format("{}", *name);
    check(support::is_valid_utf8(shown));
    auto again = dds::parse_name(shown);
    check(again && *again == *name);
  } else {
    check(!dds::name_error_text(name.error()).empty());
    check(!dds::name_error_debug(name.error()).empty());
  }
  if (auto ref = dds::parse_qualified_name(text)) {
    check(!ref->format);
    std::string shown = fmt::format("{:>12}", *ref);
    check(shown.find('/') != std::string::npos);
  } else {
    check(!ref.error().empty());
  }
  if (auto name = dds::parse_unquoted_name(text)) check(fmt::format("{}", *name).front() != '"');
  return 0;
}
