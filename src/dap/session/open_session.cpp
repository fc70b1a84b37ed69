#include "dap/session/open_session.hpp"

#include "dap/frames/output_events.hpp"
#include "dap/host/adapter_error_from_host.hpp"
#include "dap/session/session_end.hpp"
#include "support/white_space.hpp"

namespace dap {

namespace {

const char* const kNoSession = "no debug session: launch or attach first";

void set_library_list(AdapterState& state, const LibraryList& list) {
  std::optional<std::string> current;
  if (list.current && !support::is_blank(*list.current))
    current = std::string(support::trim_white_space(*list.current));
  std::optional<AdapterError> failure;
  {
    auto held = state.session.lock();
    if (!*held) failure = AdapterError{kNoSession, std::nullopt, true};
    else if (auto set = (*held)->set_library_list(current, list.user); !set)
      failure = adapter_error_from_host(set.error());
  }
  if (failure) send_output(*state.output, "Library list not set: " + failure->message);
}

} // namespace

std::expected<void, AdapterError> open_session(AdapterState& state, Connector& connector,
                                               const Credentials& credentials) {
  auto opened = connector.connect(credentials);
  if (!opened) return std::unexpected(std::move(opened.error()));

  EndingSession old;
  {
    auto view = state.view.lock();
    view->session_end->ending = true;
    old = take_ending_parts(*view);
    CanSetValues can_set_values = view->can_set_values;
    std::uint64_t generation = view->stop_generation;
    *view = DebugView{};
    view->can_set_values = can_set_values;
    view->stop_generation = generation + 1;
  }
  {
    auto held = state.session.lock();
    old.session = std::move(*held);
  }
  tear_down(std::move(old), true, state.limits.end_wait);
  {
    auto held = state.session.lock();
    *held = std::move(*opened);
  }
  if (credentials.library_list) set_library_list(state, *credentials.library_list);
  return {};
}

} // namespace dap
