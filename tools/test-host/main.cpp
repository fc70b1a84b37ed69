// test-host: serves the TEV test host with its default in-memory model on 127.0.0.1 until its
// standard input ends or it is told to stop (SIGINT, SIGTERM). It prints two lines first:
//   port <n>
//   ca <path of a fresh PEM file holding the CA that issued the host's certificate>
// Sign on as DEVELOPER with the password "secret".
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "testhost/debug_program.hpp"
#include "testhost/ifs_tree.hpp"
#include "testhost/source_library.hpp"
#include "testhost/sql_area.hpp"
#include "testhost/tev_host.hpp"
#include "testhost/work_area.hpp"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << "usage: test-host\n"
                   "Serves the TEV test host on 127.0.0.1 until stdin ends; prints \"port N\" and \"ca PATH\".\n"
                   "User DEVELOPER, password secret.\n";
      return 0;
    }
    std::cerr << "test-host: unknown argument " << arg << "\n";
    return 2;
  }
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr); // every thread started below inherits the mask

  char dir_template[] = "/tmp/test-host-XXXXXX";
  const char* dir = ::mkdtemp(dir_template);
  if (!dir) {
    std::perror("test-host: mkdtemp");
    return 1;
  }
  std::filesystem::path ca = std::filesystem::path(dir) / "ca.pem";
  std::ofstream(ca) << testhost::certificates().ca.pem;

  testhost::TevModel model;
  model.job_per_connection = true; // as the debugger's connections are
  testhost::TevHost host(model);
  // The debugger first: it answers a CALL of its program in a debugged job ahead of the work
  // area's commands.
  host.add_area(std::make_shared<testhost::DebugProgram>());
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

  // Stdin's end and the signals both end the program: a reader thread turns the first into a
  // signal.
  std::thread([] {
    char buffer[256];
    while (::read(0, buffer, sizeof buffer) > 0) {
    }
    ::kill(::getpid(), SIGTERM);
  }).detach();
  int signal = 0;
  sigwait(&stop, &signal);
  std::filesystem::remove_all(dir);
  return 0;
}
