// The language server with the scripted fake language on the real standard input and output,
// for black-box tests of the transport. Every analysis is reported on standard error.
#include "fake_language.hpp"
#include "lsp-common/include_cache.hpp"
#include "lsp-common/run.hpp"
#include "support/io.hpp"
#include "support/process.hpp"

int main() {
  support::prepare_standard_streams();
  lsptest::FakeLanguage language;
  language.triggers = {"%", "&"};
  language.on_analyze = [](const lsptest::FakeAnalysis& a) {
    support::write_stderr("[test] analysed " + lsp::at_text(a.identity.at) + "\n");
  };
  if (auto failure = lsp::run_language_server_on_stdio(language)) {
    support::write_stderr("[error] language server fake: " + *failure + "\n");
    return 1;
  }
  return 0;
}
