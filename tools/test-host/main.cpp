// test-host: serves the TEV test host with its default in-memory model on 127.0.0.1 until its
// standard input ends or it is told to stop (SIGINT, SIGTERM). It prints two lines first:
//   port <n>
//   ca <path of a fresh PEM file holding the CA that issued the host's certificate>
// Sign on as DEVELOPER with the password "secret". Options, for clients that drive the debugger:
//   --debug-scenario NAME  the stack and variables of a stop: default, inspect, locked, refusing
//   --tev-version N        the protocol version the host chooses (8: too old for the debugger)
//   --drop-call            the first command run drops the connection instead of answering
//   --request-log FILE     every debug request received, as a JSON line with its payload
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "testhost/debug_program.hpp"
#include "testhost/debug_request_log.hpp"
#include "testhost/debug_scenario.hpp"
#include "testhost/ifs_tree.hpp"
#include "testhost/source_library.hpp"
#include "testhost/sql_area.hpp"
#include "testhost/tev_host.hpp"
#include "testhost/work_area.hpp"
#include "until_stopped.hpp"

int main(int argc, char** argv) {
  std::optional<testhost::DebugScenario> scenario;
  std::optional<std::uint16_t> version;
  bool drop_call = false;
  std::string request_log;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << "usage: test-host [--debug-scenario NAME] [--tev-version N] [--drop-call] [--request-log FILE]\n"
                   "Serves the TEV test host on 127.0.0.1 until stdin ends; prints \"port N\" and \"ca PATH\".\n"
                   "User DEVELOPER, password secret. Scenarios: default, inspect, locked, refusing.\n";
      return 0;
    }
    const bool has_value = i + 1 < argc;
    if (arg == "--debug-scenario" && has_value) {
      scenario = testhost::DebugScenario::named(argv[++i]);
      if (!scenario) {
        std::cerr << "test-host: no debug scenario " << argv[i] << "\n";
        return 2;
      }
    } else if (arg == "--tev-version" && has_value) {
      std::string text = argv[++i];
      char* end = nullptr;
      unsigned long n = std::strtoul(text.c_str(), &end, 10);
      if (text.empty() || *end || n > 65535) {
        std::cerr << "test-host: not a version: " << text << "\n";
        return 2;
      }
      version = static_cast<std::uint16_t>(n);
    } else if (arg == "--drop-call") {
      drop_call = true;
    } else if (arg == "--request-log" && has_value) {
      request_log = argv[++i];
    } else {
      std::cerr << "test-host: unknown argument " << arg << "\n";
      return 2;
    }
  }
  prepare_to_stop(); // before any thread starts

  std::optional<std::string> dir = make_private_folder();
  if (!dir) return 1;
  std::filesystem::path ca = std::filesystem::path(*dir) / "ca.pem";
  std::ofstream(ca) << testhost::certificates().ca.pem;

  testhost::TevModel model;
  model.job_per_connection = true; // as the debugger's connections are
  model.record_payloads = false;    // nobody reads them here; uploads would pile up
  model.version = version;
  testhost::TevHost host(model);
  if (drop_call) host.script(tev::RequestKind::RunCommand, testhost::DropConnection{});
  // The log watches every request before any area answers it.
  if (!request_log.empty()) {
    auto log = std::make_shared<testhost::DebugRequestLog>(request_log);
    if (!log->is_open()) {
      std::cerr << "test-host: cannot write " << request_log << "\n";
      return 1;
    }
    host.add_area(log);
  }
  // The debugger next: it answers a CALL of its program in a debugged job ahead of the work
  // area's commands.
  auto debugger = std::make_shared<testhost::DebugProgram>();
  debugger->set_attachable({ipc::JobId{"QPADEV0001", "JDOE", "234567"}}); // a running job to attach to
  if (scenario) debugger->set_scenario(std::move(*scenario));
  host.add_area(debugger);
  // SQL: attach with the session token, the statements of SqlModel::demo() and its catalogue.
  host.add_area(std::make_shared<testhost::SqlArea>(
      testhost::SqlModel::demo(), [&host](const tev::SessionToken& token) { return host.session_user(token); }));
  // Work management: jobs, output queues, spooled files and message queues of WorkModel::demo().
  host.add_area(std::make_shared<testhost::WorkArea>(testhost::WorkModel::demo()));
  // IFS: the developer's home directory of IfsTree::demo().
  host.add_area(testhost::IfsTree::demo());
  // Libraries QSYS, QGPL and DEVLIB with the source member DEVLIB/QRPGLESRC(HELLO) and the
  // program DEVLIB/HELLO, which the debugger runs and stops at its breakpoints.
  host.add_area(std::make_shared<testhost::SourceLibraries>());
  std::cout << "port " << host.port() << "\nca " << ca.string() << std::endl;

  wait_until_stopped();
  std::filesystem::remove_all(*dir);
  return 0;
}
