// Feeds arbitrary bytes, as JSON, to the readers of what a launch or attach brings from the
// editor: the launch and attach arguments (with the connection settings and the library list),
// the program names and the attach's job name. Besides crashes it fails when an accepted program
// name is not a host object name, or when a read password's text is left in the arguments.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dap/launch/job_name.hpp"
#include "dap/launch/launch_args.hpp"
#include "dap/launch/program_name.hpp"
#include "support/json.hpp"
#include "dap/breakpoints/breakpoint_args.hpp"
#include "dap/source/fetch_source_view.hpp"
#include "dap/source/source_key.hpp"
#include "support/utf8.hpp"
#include "support/white_space.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

bool plain_name(std::string_view name) {
  if (name.empty() || name.size() > 10) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '$' || c == '#' || c == '@' || c == '_'))
      return false;
  return true;
}

void program_name(std::string_view text) {
  auto name = dap::parse_program_name(text);
  if (!name) return;
  require(name->library == "*LIBL" || name->library == "*CURLIB" || plain_name(name->library));
  require(plain_name(name->program));
}

void password_wiped(const json::Value& args) {
  const json::Value* orvex = args.find_last("orvex");
  if (!orvex) return;
  if (const json::Value* password = orvex->find_last("password"); password && password->if_string())
    require(password->if_string()->empty());
}

// The source keys, the setBreakpoints arguments and the editor's answer naming a module's
// source. A source key is always UTF-8; a read condition or answered path is never blank and trimmed.
bool trimmed_text(std::string_view text) {
  return !text.empty() && support::trim_white_space(text).size() == text.size();
}

void source_inputs(std::string_view input, const json::Value& value) {
  require(support::is_valid_utf8(dap::source_key(input)));
  auto args = dap::read_set_breakpoints_args(value);
  require(support::is_valid_utf8(dap::source_key(args.path)));
  for (const auto& b : args.breakpoints)
    if (b.condition) require(trimmed_text(*b.condition));
  if (auto source = dap::read_debug_source_answer(value, input)) require(trimmed_text(source->path));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  program_name(input);
  (void)dap::parse_job_name(input);
  auto value = json::parse(input);
  if (!value) return 0;
  source_inputs(input, *value);
  json::Value copy = *value;
  dap::LaunchArgs launch;
  if (!dap::read_launch_args(*value, launch)) {
    password_wiped(*value);
    if (launch.program) program_name(*launch.program);
    for (const auto& p : launch.programs) program_name(p);
  }
  dap::AttachArgs attach;
  if (!dap::read_attach_args(copy, attach)) {
    password_wiped(copy);
    (void)dap::parse_job_name(attach.job);
    for (const auto& p : attach.programs) program_name(p);
  }
  return 0;
}
