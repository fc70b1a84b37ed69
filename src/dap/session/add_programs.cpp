#include "dap/session/add_programs.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "dap/frames/output_events.hpp"
#include "dap/host/adapter_error_from_host.hpp"
#include "dap/source/fetch_source_view.hpp"
#include "support/white_space.hpp"

namespace dap {

namespace {

AdapterError no_session() { return AdapterError{"no debug session: launch or attach first", std::nullopt, true}; }

ipc::ObjectName object_name(const ProgramName& name) { return ipc::ObjectName{name.library, name.program}; }

// Makes the program's modules known to the breakpoints and the stack; a module that cannot be
// registered is left out.
void register_modules(AdapterState& state, const ProgramName& program, const std::vector<tev::ModuleViews>& modules) {
  for (const tev::ModuleViews& module : modules) {
    bool source_view = std::ranges::find(module.views, ipc::View::Source) != module.views.end();
    (void)fetch_source_view(state, program, module.module, source_view);
  }
}

bool is_not_found(const tev::HostError& failure) {
  const auto* refused = failure.get<tev::HostError::StatusFailure>();
  return refused && refused->status == tev::Status::NotFound;
}

// A further program: as a program, and as a service program when no program has the name.
std::expected<std::vector<tev::ModuleViews>, AdapterError> add_further(AdapterState& state, const ProgramName& name) {
  auto held = state.session.lock();
  if (!*held) return std::unexpected(no_session());
  auto added = (*held)->add_program(object_name(name), "*PGM");
  if (!added && is_not_found(added.error())) added = (*held)->add_program(object_name(name), "*SRVPGM");
  if (!added) return std::unexpected(adapter_error_from_host(added.error()));
  return std::move(*added);
}

} // namespace

std::expected<void, AdapterError> add_programs(AdapterState& state, const std::optional<ProgramName>& program,
                                               const std::vector<std::string>& programs, bool recompile_offer) {
  if (program) {
    std::expected<std::vector<tev::ModuleViews>, tev::HostError> added = std::vector<tev::ModuleViews>{};
    {
      auto held = state.session.lock();
      if (!*held) return std::unexpected(no_session());
      added = (*held)->add_program(object_name(*program), "*PGM");
    }
    if (!added) {
      AdapterError error = adapter_error_from_host(added.error());
      if (recompile_offer && error.message_id == "CPF9C15") error.show_user = false;
      return std::unexpected(std::move(error));
    }
    register_modules(state, *program, *added);
  }
  for (const std::string& text : programs) {
    auto name = parse_program_name(text);
    if (!name) {
      send_output(*state.output, name.error().message);
      continue;
    }
    auto added = add_further(state, *name);
    if (!added) {
      send_output(*state.output,
                  fmt::format("{}/{} not under debug: {}", support::trim_white_space(name->library),
                              support::trim_white_space(name->program), added.error().message));
      continue;
    }
    register_modules(state, *name, *added);
  }
  return {};
}

} // namespace dap
