// Test sessions: a whole run of the server on a scripted transport, or the server state driven
// one message at a time.
#pragma once

#include <gtest/gtest.h>

#include "fake_language.hpp"
#include "json_compare.hpp"
#include "lsp-common/language_server.hpp"
#include "lsp-common/message_handling.hpp"
#include "lsp-common/run.hpp"
#include "scripted_transport.hpp"

namespace lsptest {

// A run of the server: the handshake at time 0 is already scripted.
struct Session {
  FakeClock clock;
  ScriptedTransport transport{clock};
  FakeLanguage language;

  explicit Session(bool handshake = true) {
    language.clock = &clock;
    if (handshake) transport.at(0ms, initialize()).at(0ms, initialized());
  }
  Session& at(std::chrono::milliseconds time, std::string_view body) {
    transport.at(time, body);
    return *this;
  }
  std::optional<std::string> run() { return lsp::run_language_server(language, transport, clock); }

  // The result of the one answer to the request, or a description of what came instead.
  json::Value result(int id) const {
    auto answers = transport.answers_to(id);
    if (answers.size() != 1) return json::Value("answers: " + std::to_string(answers.size()));
    if (const auto* r = answers[0].find("result")) return *r;
    return json::Value("error: " + json::write(answers[0]));
  }
  // The error object of the one answer to the request.
  json::Value error(int id) const {
    auto answers = transport.answers_to(id);
    if (answers.size() != 1) return json::Value("answers: " + std::to_string(answers.size()));
    if (const auto* e = answers[0].find("error")) return *e;
    return json::Value("result: " + json::write(answers[0]));
  }
  // When each analysis ran, in milliseconds since the start, with the analysed text.
  std::vector<std::pair<long, std::string>> analyses() const {
    std::vector<std::pair<long, std::string>> out;
    for (const auto& a : language.analyses)
      out.emplace_back(static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(*a.time - clock.start).count()), a.text);
    return out;
  }
};

// The server state, driven one message at a time.
struct Harness {
  FakeClock clock;
  ScriptedTransport transport{clock};
  FakeLanguage language;
  lsp::LanguageServer server{language, transport, clock};

  Harness() { language.clock = &clock; }
  std::expected<lsp::Outcome, std::string> deliver(std::string_view body) {
    auto message = lsp::decode_message(body);
    EXPECT_TRUE(message) << body;
    if (!message) return std::unexpected(std::string("does not decode"));
    return lsp::handle_message(server, std::move(*message));
  }
};

} // namespace lsptest
