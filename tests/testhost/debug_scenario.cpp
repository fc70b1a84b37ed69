/*
 * Builds the fixed scenarios that can be picked by name; "locked" and "refusing" start from
 * inspect() and change only assignment or refusals.
 */
#include "testhost/debug_scenario.hpp"

namespace testhost {

DebugScenario DebugScenario::inspect() {
  using ipc::View;
  DebugScenario s;
  s.callers = {
      {"DEVLIB", "ORDERS", "ORDERS", "MAIN", 1200, 12, View::Source}, // asks the editor for ORDERS' source
      {"DEVLIB", "ORDERS", "ORDCALC", "CALCTOTAL", 310, 0, View::Statement},
      {"DEVLIB", "ORDERS", "", "", 45, 0, View::Statement},
      {"QSYS", "QCMD", "", "", 0, 0, View::Statement}, // nothing to show: a subtle frame
  };
  // COUNT is not listed, because listing() puts it ahead of these in frame 0.
  s.locals[0] = {{"DS", "DS", "", true}, {"TOTAL", "PACKED(9:2)", "12.50", false}, {"NAME", "CHAR(10)", "'ACME'", false}};
  s.locals[1] = {{"ORDERNO", "INT(10)", "4711", false}};
  // The member DS repeats a local's name; evaluate() looks at locals first, so Eval of DS finds
  // the structure, not 'D'.
  s.members["DS"] = {{"DS.FLD", "CHAR(5)", "'ABCDE'", false}, {"ds.x", "INT(5)", "7", false},
                     {"DSX", "INT(5)", "8", false},          {"DS", "CHAR(1)", "'D'", false},
                     {"OTHER", "INT(5)", "9", false},        {"DS.SUB", "DS", "", true}};
  // The key must be the full name, since the filter is looked up exactly.
  s.members["DS.SUB"] = {{"DS.SUB.A", "INT(5)", "1", false}};
  return s;
}

std::optional<DebugScenario> DebugScenario::named(std::string_view name) {
  if (name == "default") return DebugScenario{};
  if (name == "inspect") return inspect();
  if (name == "locked") {
    DebugScenario s = inspect();
    s.assignable = false;
    return s;
  }
  if (name == "refusing") {
    DebugScenario s = inspect();
    s.refusals[tev::RequestKind::Stack] = {tev::Status::NotAuthorized, " CPF9C01 ", "Not authorized to the stack of the job."};
    s.refusals[tev::RequestKind::Variables] = {tev::Status::Error, "       ", "Variables are not available."};
    s.refusals[tev::RequestKind::Eval] = {tev::Status::NotAuthorized, "CPF9C02", "Not authorized to evaluate."};
    return s;
  }
  // An unknown name gives nothing, which keeps a mistyped one apart from "default".
  return std::nullopt;
}

} // namespace testhost
