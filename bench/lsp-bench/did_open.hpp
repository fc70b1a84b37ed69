// From the editor's didOpen of one large document to the diagnostics the server hands its writer:
// the message decoded, the document stored and analysed, the diagnostics built and written as
// JSON. Each language's benchmark gives its support and its generated text.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lsp-common/language_server.hpp"
#include "lsp-common/message_handling.hpp"
#include "support/json.hpp"

namespace lspbench {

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

// Times the didOpen of text at uri, closing the document again outside the timing; reports the
// bytes of text per second and, as counters, the text's size and what one didOpen published.
inline void did_open_to_diagnostics(benchmark::State& state, const lsp::LanguageSupport& language,
                                    const std::string& text, const std::string& uri, const std::string& language_id) {
  const std::string open = json::write(json::Value::object(
      {{"jsonrpc", "2.0"},
       {"method", "textDocument/didOpen"},
       {"params", json::Value::object({{"textDocument", json::Value::object({{"uri", uri}, {"languageId", language_id},
                                                                             {"version", 1}, {"text", text}})}})}}));
  const std::string close = json::write(json::Value::object(
      {{"jsonrpc", "2.0"},
       {"method", "textDocument/didClose"},
       {"params", json::Value::object({{"textDocument", json::Value::object({{"uri", uri}})}})}}));

  WritingTransport transport;
  lsp::SteadyClock clock;
  lsp::LanguageServer server(language, transport, clock);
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

} // namespace lspbench
