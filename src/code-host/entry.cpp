#include "code-host/entry.hpp"

#include <CLI/CLI.hpp>
#include <exception>
#include <string>
#include <vector>

#include "code-host/dap_mode.hpp"
#include "code-host/language_servers.hpp"
#include "code-host/serve/serve_loop.hpp"
#include "code-host/version.hpp"
#include "support/io.hpp"
#include "support/process.hpp"

namespace codehost {

namespace {

enum class Mode { Serve, Lsp, Dap };

int lsp_main(const std::string& language) {
  std::string lowered = language;
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const LanguageServerRun* run = find_language_server(lowered);
  if (!run) {
    support::write_stderr("[error] no language server for " + lowered + ": rpgle, cl, dds, sql or cmd\n");
    return 2;
  }
  if (auto result = (*run)(); !result) {
    support::write_stderr("[error] language server " + language + ": " + result.error() + "\n");
    return 1;
  }
  return 0;
}

} // namespace

int run_program(int argc, char** argv) {
  // A closed standard output must come back as a failed write, not end the process unseen.
  support::prepare_standard_streams();
  // The words as the system hands them over (on Windows: the command line, split here).
  std::vector<std::string> words = support::process_arguments(argc, argv);
  std::vector<const char*> word_pointers;
  for (const std::string& word : words) word_pointers.push_back(word.c_str());

  CLI::App app{"Code for Orvex host", std::string(kProgramName)};
  app.set_version_flag("-V,--version", std::string(kProgramName) + " " + std::string(kVersionText));
  app.require_subcommand(0, 1);
  auto* serve = app.add_subcommand("serve", "JSON-RPC 2.0 server on stdin/stdout (the default)");
  auto* lsp = app.add_subcommand("lsp", "Language server for one language, over stdio");
  std::string language;
  lsp->add_option("lang", language, "rpgle, cl, dds, sql or cmd")->required()->type_name("LANG");
  auto* dap = app.add_subcommand("dap", "Debug adapter for one debug session, DAP over stdio");

  try {
    app.parse(static_cast<int>(word_pointers.size()), word_pointers.data());
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    (void)app.exit(e);
    return 2;
  }

  Mode mode = Mode::Serve;
  if (lsp->parsed()) mode = Mode::Lsp;
  else if (dap->parsed()) mode = Mode::Dap;
  (void)serve;

  try {
    switch (mode) {
    case Mode::Serve: return serve_main();
    case Mode::Lsp: return lsp_main(language);
    case Mode::Dap: return dap_main();
    }
  } catch (const std::exception& e) {
    support::write_stderr(std::string("[error] ") + e.what() + "\n");
    return 1;
  }
  return 0;
}

} // namespace codehost
