// The test host debugger's answers about a stopped job: its stack, the variables of a frame or
// structure, and the evaluation (and assignment) of names.
#include <algorithm>

#include "ipc/wire.hpp"
#include "support/ascii.hpp"
#include "testhost/debug_program.hpp"

namespace testhost {

namespace {

// Copies the bytes out, because the encoder's result is local and a view of it would dangle once
// this returns.
template <class T> std::vector<std::uint8_t> encoded(const T& value) {
  auto secret = ipc::encode_record(value);
  return {secret.bytes().begin(), secret.bytes().end()};
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

} // namespace

// Takes the lock because answer() reads the scenario under it. Sessions keep their assigned
// values, so a value set by an earlier Eval still covers a variable of the same name in the new
// scenario.
void DebugProgram::set_scenario(DebugScenario scenario) {
  std::lock_guard l(lock_);
  scenario_ = std::move(scenario);
}

// Relies on answer() holding the lock, as variables() and evaluate() do; locking the non-recursive
// mutex again here would be undefined behaviour. A job that is not running gets Ok with no frames,
// where variables() replies InvalidRequest.
std::vector<tev::Frame> DebugProgram::stack(const Session& s, const tev::Frame& request) const {
  if (auto refused = scenario_.refusals.find(tev::RequestKind::Stack); refused != scenario_.refusals.end())
    return refusal(request, refused->second.status, refused->second.id, refused->second.text);
  std::vector<tev::StackFrame> frames;
  if (s.running) {
    const CatalogueModule& module = catalogue_[s.at->first].modules[s.at->second];
    const ipc::ObjectName& program = catalogue_[s.at->first].name;
    bool source = std::ranges::find(module.views, ipc::View::Source) != module.views.end();
    frames.push_back({program.library, program.name, module.name, module.name, s.line * 100, source ? s.line : 0,
                      source ? ipc::View::Source : ipc::View::Statement});
    frames.insert(frames.end(), scenario_.callers.begin(), scenario_.callers.end());
  }
  return reply_to(request, tev::Status::Ok, encoded(frames));
}

std::optional<std::vector<tev::DebugVariable>> DebugProgram::listing(const Session& s, std::int32_t frame,
                                                                     const std::optional<std::string>& filter) const {
  // With four callers, frames 0 to 4 are valid. nullopt means there is no such frame; an unknown
  // filter gives an empty list instead.
  if (!s.running || frame < 0 || static_cast<std::size_t>(frame) > scenario_.callers.size()) return std::nullopt;
  std::vector<tev::DebugVariable> vars;
  if (!filter) {
    if (frame == 0) vars.push_back({"COUNT", "INT(10)", std::to_string(s.line), false});
    if (auto locals = scenario_.locals.find(frame); locals != scenario_.locals.end())
      vars.insert(vars.end(), locals->second.begin(), locals->second.end());
  } else if (auto members = scenario_.members.find(*filter); members != scenario_.members.end()) {
    vars = members->second;
  } else if (*filter == "COUNT") {
    vars.push_back({"COUNT", "INT(10)", std::to_string(s.line), false});
  }
  // Values are kept by upper-case name alone, not by frame, so one assignment shows wherever that
  // name is listed. After COUNT = 5, COUNT stays 5 while the job steps on, and the job's line is
  // untouched.
  for (auto& v : vars)
    if (auto set = s.assigned.find(support::ascii_upper(v.first)); set != s.assigned.end()) v.third = set->second;
  return vars;
}

std::vector<tev::Frame> DebugProgram::variables(const Session& s, const tev::Frame& request,
                                                const tev::VariablesRequest& v) const {
  if (auto refused = scenario_.refusals.find(tev::RequestKind::Variables); refused != scenario_.refusals.end())
    return refusal(request, refused->second.status, refused->second.id, refused->second.text);
  auto vars = listing(s, v.frame, v.filter);
  if (!vars) return reply_to(request, tev::Status::InvalidRequest);
  return reply_to(request, tev::Status::Ok, encoded(*vars));
}

std::vector<tev::Frame> DebugProgram::evaluate(Session& s, const tev::Frame& request, const tev::EvalRequest& e) const {
  if (auto refused = scenario_.refusals.find(tev::RequestKind::Eval); refused != scenario_.refusals.end())
    return refusal(request, refused->second.status, refused->second.id, refused->second.text);
  auto locals = listing(s, e.frame, std::nullopt);
  if (!locals) return reply_to(request, tev::Status::InvalidRequest);
  // Only the first equals sign splits, so a value may contain others. Without one, npos makes
  // substr take the whole expression as the name.
  std::size_t equals = e.expression.find('=');
  std::string name = trimmed(e.expression.substr(0, equals));
  // Every name the frame can see: its locals and the members of every structure.
  std::optional<tev::DebugVariable> found;
  // The first match wins and is copied, since the member lists are temporaries. Locals come before
  // members, and structures follow in the map's key order.
  auto look = [&](const std::vector<tev::DebugVariable>& vars) {
    for (const auto& v : vars)
      if (!found && support::ascii_iequals(v.first, name)) found = v;
  };
  look(*locals);
  for (const auto& [path, members] : scenario_.members)
    if (auto listed = listing(s, e.frame, path)) look(*listed);
  if (!found) return refusal(request, tev::Status::Error, "CPF7E01", "Name " + name + " not found.");
  if (equals != std::string::npos) {
    if (!scenario_.assignable)
      return refusal(request, tev::Status::Error, "CPF7E05", "Variable " + found->first + " cannot be changed in this job.");
    // The text is stored without a check against the variable's type. For example, "total = 5"
    // finds TOTAL, stores 5 under TOTAL and replies "TOTAL = 5".
    found->third = trimmed(e.expression.substr(equals + 1));
    s.assigned[support::ascii_upper(found->first)] = found->third;
  }
  return reply_to(request, tev::Status::Ok, encoded(found->first + " = " + found->third));
}

} // namespace testhost
