// stackTrace, scopes, variables, setVariable and evaluate: looking into the stopped job. Looking
// never changes the job: only setVariable asks the host to change a value, and a hover never
// sends an assignment.
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "dap/frames/output_events.hpp"
#include "dap/host/adapter_error_from_host.hpp"
#include "dap/inspect/reference_args.hpp"
#include "dap/inspect/stack_frames.hpp"
#include "dap/inspect/variable_names.hpp"
#include "dap/requests/requests.hpp"
#include "support/ascii.hpp"
#include "support/white_space.hpp"

namespace dap {

namespace {

// A hover passes false for show_user, so that merely moving the pointer raises no message.
AdapterError no_session(bool show_user = true) {
  return AdapterError{"no debug session: launch or attach first", std::nullopt, show_user};
}

// A non-negative JSON integer, else nothing.
std::optional<std::uint64_t> non_negative(const json::Value* member) {
  // Absent and unusable members look alike to the caller: stack_trace_request then starts at frame
  // 0 or answers all the frames that remain.
  if (!member || !member->is_integer()) return std::nullopt;
  return member->as_u64();
}

// The container a reference names, copied, with the stop it belongs to; nothing when stale.
struct Listed {
  // Being a copy, it can be used after the view is unlocked, while the host is asked.
  VariableContainer container;
  // The reference less one; variables_request uses it to store the names back into the same
  // container.
  std::size_t index = 0;
  // Compared after the host call to learn whether a new stop has come since.
  std::uint64_t generation = 0;
};
// References count from 1: with three containers, 1 to 3 are found and 4 is stale. read_reference
// has already ruled out 0, so the subtraction below cannot wrap.
std::optional<Listed> find_container(AdapterState& state, std::optional<std::uint64_t> reference) {
  if (!reference) return std::nullopt;
  auto view = state.view.lock();
  if (*reference > view->containers.size()) return std::nullopt;
  std::size_t index = static_cast<std::size_t>(*reference - 1);
  return Listed{view->containers[index], index, view->stop_generation};
}

// Holds the session lock through the host call, so that no other holder can use or drop the
// session meanwhile.
std::expected<std::string, AdapterError> evaluate_on_host(AdapterState& state, std::uint32_t frame,
                                                          std::string_view expression, bool show_user) {
  auto held = state.session.lock();
  if (!*held) return std::unexpected(no_session(show_user));
  auto value = (*held)->evaluate_expression(frame, expression);
  if (!value) return std::unexpected(adapter_error_from_host(value.error()));
  return std::move(*value);
}

} // namespace

// Fetches the whole stack on each call, keeps it in the view and answers only the page asked for.
// totalFrames is the full size, which lets the editor ask for further pages.
RequestResult stack_trace_request(Adapter& adapter, const Incoming& request) {
  AdapterState& state = *adapter.state;
  std::vector<HostFrame> frames;
  {
    // The block ends the session lock before frame_json runs: that may wait for the editor to send
    // a source, and other users of the session would be held up as long.
    auto held = state.session.lock();
    if (!*held) return std::unexpected(no_session());
    auto stack = (*held)->stack_trace();
    if (!stack) return std::unexpected(adapter_error_from_host(stack.error()));
    frames = std::move(*stack);
  }
  // The view is locked for this one statement only, so frame_json finds it unlocked.
  state.view.lock()->frames = frames;
  FramePage page = frame_page(frames.size(), non_negative(argument(request.arguments, "startFrame")).value_or(0),
                              non_negative(argument(request.arguments, "levels")));
  json::Array answered;
  answered.reserve(page.count);
  // i counts from the top of the whole stack, not of the page, so ids agree between pages: with
  // startFrame 20 the first id is 21.
  for (std::size_t i = page.first; i < page.first + page.count; ++i) answered.push_back(frame_json(state, i, frames[i]));
  return json::Value::object(
      {{"stackFrames", json::Value(std::move(answered))}, {"totalFrames", static_cast<std::uint64_t>(frames.size())}});
}

// Registers a container without a path, which stands for the frame's local scope. The host is not
// asked until the editor sends variables with the reference.
RequestResult scopes_request(Adapter& adapter, const Incoming& request) {
  auto frame = read_frame_index(argument(request.arguments, "frameId"));
  if (!frame) return std::unexpected(stale_reference(false));
  // A new container on every call, also for a frame asked before.
  std::uint64_t reference = register_container(*adapter.state->view.lock(), *frame, std::nullopt);
  return json::Value::object({{"scopes", json::Value::array({json::Value::object({{"expensive", false},
                                                                                   {"name", "Locals"},
                                                                                   {"presentationHint", "locals"},
                                                                                   {"variablesReference", reference}})})}});
}

// Copies the container out of the view, reads its variables from the host under the session lock,
// then locks the view again to register a container for each structure and to keep the names for
// setVariable. The view is not locked during the host call, so a stop can change it in between.
RequestResult variables_request(Adapter& adapter, const Incoming& request) {
  AdapterState& state = *adapter.state;
  auto listed = find_container(state, read_reference(argument(request.arguments, "variablesReference")));
  if (!listed) return std::unexpected(stale_reference(false));
  // Refers to the local copy, so it stays valid while register_container adds to the view's table.
  const VariableContainer& container = listed->container;
  std::vector<HostVariable> variables;
  {
    // The session lock ends with this block, before the view is locked below; this function does
    // not hold the two together.
    auto held = state.session.lock();
    if (!*held) return std::unexpected(no_session());
    auto read = (*held)->read_variables(container.frame, container.path);
    if (!read) return std::unexpected(adapter_error_from_host(read.error()));
    variables = std::move(*read);
  }

  // A local scope that holds a plain variable shows that values can be set. Nothing is sent to
  // the host for it: an assignment written into the job unasked could change its data.
  bool announce = false;
  json::Array list;
  list.reserve(variables.size());
  {
    auto view = state.view.lock();
    // Only Unknown is changed, so once the answer is settled later listings announce nothing.
    if (!container.path && view->can_set_values == CanSetValues::Unknown)
      for (const HostVariable& v : variables)
        if (!v.structured) {
          view->can_set_values = CanSetValues::Yes;
          announce = true;
          break;
        }
    // A stop that came while the host answered has tables of its own: nothing from this listing
    // goes into them.
    const bool same_stop = view->stop_generation == listed->generation;
    // Leads from the shown name in upper case to the host's name: under the path DS, the variable
    // DS.FLD is kept as FLD. This lets setVariable find it in any letter case.
    std::unordered_map<std::string, std::string> names;
    names.reserve(variables.size());
    for (HostVariable& v : variables) {
      std::string shown = display_name(v.name, container.path);
      std::uint64_t reference = 0;
      // The reference stays 0, which tells the editor there is nothing to expand, for a plain
      // variable and after a newer stop. The host's full name becomes the new path, as the next
      // level is read and shortened by it.
      if (v.structured && same_stop) reference = register_container(*view, container.frame, v.name);
      // Shown names that differ only in case share one key, and the later one stays.
      names.insert_or_assign(support::ascii_upper(shown), v.name);
      list.push_back(json::Value::object({{"evaluateName", v.name},
                                          {"name", std::move(shown)},
                                          {"type", std::move(v.type)},
                                          {"value", std::move(v.value)},
                                          {"variablesReference", reference}}));
    }
    // The container is looked up again by its index because the registrations above may have moved
    // the table's elements.
    if (same_stop && listed->index < view->containers.size()) view->containers[listed->index].names = std::move(names);
  }
  // Sent once the view is unlocked. The event precedes the response, which is written only after
  // this function returns.
  if (announce)
    send_event(*state.output, "capabilities",
               json::Value::object({{"capabilities", json::Value::object({{"supportsSetVariable", true}})}}));
  return json::Value::object({{"variables", json::Value(std::move(list))}});
}

// Changes a variable by evaluating an assignment on the host, then evaluates the name alone, so
// the editor shows what the host now holds. Setting FLD to 5 in the container of DS runs "DS.FLD =
// 5" and then reads DS.FLD.
RequestResult set_variable_request(Adapter& adapter, const Incoming& request) {
  AdapterState& state = *adapter.state;
  // Unknown is refused as well; variables_request turns it into Yes when it lists a plain local
  // variable.
  if (state.view.lock()->can_set_values != CanSetValues::Yes)
    return std::unexpected(
        AdapterError{"This system's debugger shows values but does not change them.", std::nullopt, true});
  const json::Value& args = request.arguments;
  std::string name(read_text(argument(args, "name")));
  std::string value(support::trim_white_space(read_text(argument(args, "value"))));
  auto listed = find_container(state, read_reference(argument(args, "variablesReference")));
  if (!listed) return std::unexpected(stale_reference(true));
  // The names come from the container's last listing. A name not found there goes to the host as
  // the editor gave it.
  auto known = listed->container.names.find(support::ascii_upper(name));
  const std::string& evaluate_name = known != listed->container.names.end() ? known->second : name;

  const std::uint32_t frame = listed->container.frame;
  // One lock covers both calls, so no other holder of the session can come between the assignment
  // and the reading back.
  auto held = state.session.lock();
  if (!*held) return std::unexpected(no_session());
  if (auto set = (*held)->evaluate_expression(frame, fmt::format("{} = {}", evaluate_name, value)); !set)
    return std::unexpected(adapter_error_from_host(set.error()));
  auto shown = (*held)->evaluate_expression(frame, evaluate_name);
  if (!shown) return std::unexpected(adapter_error_from_host(shown.error()));
  return json::Value::object({{"value", std::move(*shown)}});
}

// Evaluates an expression in the frame given, or in frame 0 when there is no frameId. A frameId
// that is present but out of bounds is refused, since falling back to frame 0 would show a value
// from the wrong frame.
RequestResult evaluate_request(Adapter& adapter, const Incoming& request) {
  const json::Value& args = request.arguments;
  std::uint32_t frame = 0;
  if (const json::Value* frame_id = argument(args, "frameId")) {
    auto index = read_frame_index(frame_id);
    if (!index) return std::unexpected(stale_reference(false));
    frame = *index;
  }
  const std::string_view context = read_text(argument(args, "context"));
  std::string_view expression = support::trim_white_space(read_text(argument(args, "expression")));
  // Strips a leading EVAL typed in the console: "eval CNT" becomes "CNT", while "evaluate" stays
  // because its fifth character is no space. The text is already trimmed, so six characters mean
  // that something follows the space.
  if (context == "repl" && expression.size() >= 6 && support::ascii_iequals(expression.substr(0, 4), "eval") &&
      expression[4] == ' ')
    expression = support::trim_white_space(expression.substr(5));
  // An absent expression, or one that is not text, was read as empty and ends here too.
  if (expression.empty()) return std::unexpected(AdapterError{"nothing to evaluate", std::nullopt, false});
  // The test below looks for any equals sign, so a hover over a comparison such as A = B is
  // refused as well.
  const bool hover = context == "hover";
  // Hovering over a selected assignment must not run it.
  if (hover && expression.find('=') != std::string_view::npos)
    return std::unexpected(
        AdapterError{"A hover only shows values; it does not evaluate an assignment.", std::nullopt, false});
  auto value = evaluate_on_host(*adapter.state, frame, expression, !hover);
  if (!value) {
    AdapterError error = std::move(value.error());
    // The argument above covers only the missing session; an error from the host brings its own
    // flag, which is cleared here for a hover.
    if (hover) error.show_user = false;
    return std::unexpected(std::move(error));
  }
  // Reference 0 marks the result as plain text that cannot be expanded.
  return json::Value::object({{"result", std::move(*value)}, {"variablesReference", 0}});
}

} // namespace dap
