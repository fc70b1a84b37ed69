// From the editor's didOpen of a generated 20,000-line CL program to the diagnostics the server
// hands its writer: the message decoded, the document stored and analysed, the diagnostics built
// and written as JSON.
#include <benchmark/benchmark.h>

#include <string>

#include "lsp-cl/cl_support.hpp"
#include "lsp-common/language_server.hpp"
#include "lsp-common/message_handling.hpp"
#include "support/json.hpp"

namespace {

std::string generated_program(int lines_wanted) {
  std::string s = "PGM PARM(&P1 &P2)\n  DCL VAR(&P1) TYPE(*CHAR) LEN(10)\n  DCL VAR(&P2) TYPE(*DEC) LEN(7 2)\n";
  for (int i = 0; i < 300; ++i) s += "  DCL VAR(&V" + std::to_string(i) + ") TYPE(*CHAR) LEN(32)\n";
  int lines = 303, block = 0;
  while (lines < lines_wanted - 1) {
    std::string n = std::to_string(block++);
    std::string v = "&V" + std::to_string(block % 300);
    s += "L" + n + ": DOWHILE COND(&P2 *LT 100)\n";
    s += "    IF COND(" + v + " *EQ 'X') THEN(DO)\n";
    s += "      CHGVAR VAR(&P2) VALUE(&P2 + 1)   /* count */\n";
    s += "      GOTO CMDLBL(L" + n + ")\n";
    s += "    ENDDO\n";
    s += "    ELSE CMD(CHGVAR VAR(" + v + ") VALUE(%TRIM(&P1) *CAT 'abc'))\n";
    s += "    CALLSUBR SUBR(S" + n + ")\n";
    s += "    CHGVAR &MISSING" + n + " 1\n"; // one message per block
    s += "  ENDDO\n";
    s += "  SUBR SUBR(S" + n + ")\n";
    s += "    SNDPGMMSG MSG('Block " + n + "') TOPGMQ(*EXT)\n";
    s += "  ENDSUBR\n";
    lines += 12;
  }
  s += "ENDPGM\n";
  return s;
}

// Writes every message the server sends, as the stdio writer would, and keeps nothing else.
class WritingTransport final : public lsp::Transport {
public:
  std::expected<lsp::IncomingMessage, lsp::ReceiveError> receive(std::optional<lsp::Instant>) override {
    return std::unexpected(lsp::ReceiveError::Disconnected);
  }
  bool send(const json::Value& message) override {
    written += json::write(message).size();
    ++messages;
    return true;
  }
  void write_stderr(std::string_view) override {}
  std::optional<std::string> close() override { return std::nullopt; }
  std::size_t written = 0;
  std::size_t messages = 0;
};

void BM_DidOpenToDiagnostics20000Lines(benchmark::State& state) {
  const std::string text = generated_program(20000);
  const std::string uri = "file:///home/me/big.clle";
  const std::string open = json::write(json::Value::object(
      {{"jsonrpc", "2.0"},
       {"method", "textDocument/didOpen"},
       {"params", json::Value::object({{"textDocument", json::Value::object({{"uri", uri}, {"languageId", "cl"},
                                                                             {"version", 1}, {"text", text}})}})}}));
  const std::string close = json::write(json::Value::object(
      {{"jsonrpc", "2.0"},
       {"method", "textDocument/didClose"},
       {"params", json::Value::object({{"textDocument", json::Value::object({{"uri", uri}})}})}}));

  lspcl::ClSupport cl;
  WritingTransport transport;
  lsp::SteadyClock clock;
  lsp::LanguageServer server(cl, transport, clock);
  std::size_t published_bytes = 0;
  for (auto _ : state) {
    std::size_t before = transport.written;
    auto message = lsp::decode_message(open);
    (void)lsp::handle_message(server, std::move(*message));
    published_bytes = transport.written - before;

    state.PauseTiming();
    (void)lsp::handle_message(server, std::move(*lsp::decode_message(close)));
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["lines"] = 20000;
  state.counters["text_bytes"] = static_cast<double>(text.size());
  state.counters["published_bytes"] = static_cast<double>(published_bytes);
}
BENCHMARK(BM_DidOpenToDiagnostics20000Lines)->Unit(benchmark::kMillisecond);

} // namespace
