// Command-definition source of any shape through the whole definition analysis: it must end
// quickly, in bounded memory, with either a definition or a non-empty list of well-formed
// messages.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cmd/check/check_definition.hpp"
#include "cmd/model/definition.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void check_members(const cmd::ParmDefinition& p, int depth) {
  check(depth <= 6);
  check(p.members.empty() || p.type.is_label());
  for (const auto& m : p.members) check_members(m, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto result = cmd::cmd_check_definition("FUZZ", text);
  if (!result) {
    check(!result.error().empty());
    for (const auto& m : result.error()) {
      check(m.msgid.size() == 7);
      check(m.msgid.starts_with("CPD"));
      check(!m.keyword);
      check(m.data.size() == 10 || m.data.size() == 20 || m.data.empty());
    }
    return 0;
  }
  check(result->name == "FUZZ");
  check(result->parms.size() <= 99);
  for (const auto& p : result->parms) check_members(p, 0);
  return 0;
}
