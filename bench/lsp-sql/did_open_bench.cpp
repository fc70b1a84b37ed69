// From the editor's didOpen of a generated 1 MB SQL script to the diagnostics the server hands
// its writer: the message decoded, the document stored and analysed, the diagnostics built and
// written as JSON.
#include <benchmark/benchmark.h>

#include <string>

#include "lsp-common/language_server.hpp"
#include "lsp-common/message_handling.hpp"
#include "lsp-sql/sql_support.hpp"
#include "sql/generated_script.hpp"
#include "support/json.hpp"

namespace {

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


void BM_SqlDidOpenToDiagnostics1MB(benchmark::State& state) {
  const std::string text = sqlbench::generated_script(1 << 20);
  const std::string uri = "file:///home/me/big.sql";
  const std::string open = json::write(json::Value::object(
      {{"jsonrpc", "2.0"},
       {"method", "textDocument/didOpen"},
       {"params", json::Value::object({{"textDocument", json::Value::object({{"uri", uri}, {"languageId", "sql"},
                                                                             {"version", 1}, {"text", text}})}})}}));
  const std::string close = json::write(json::Value::object(
      {{"jsonrpc", "2.0"},
       {"method", "textDocument/didClose"},
       {"params", json::Value::object({{"textDocument", json::Value::object({{"uri", uri}})}})}}));

  lspsql::SqlSupport sql;
  WritingTransport transport;
  lsp::SteadyClock clock;
  lsp::LanguageServer server(sql, transport, clock);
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
  state.counters["text_bytes"] = static_cast<double>(text.size());
  state.counters["published_bytes"] = static_cast<double>(published_bytes);
}
BENCHMARK(BM_SqlDidOpenToDiagnostics1MB)->Unit(benchmark::kMillisecond);

} // namespace
