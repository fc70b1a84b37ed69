// The diagnostics a language server publishes for a document, as short texts a test table can
// list: what a black-box test of valid and faulty sources compares.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "testkit/lsp_session.hpp"

namespace testkit {

// Opens the text as a document of its own and gives the diagnostics the server publishes for it,
// each as "LINE SEVERITY CODE MESSAGE": the line counted from 1 as the editor shows it, the
// severity "error" for an error and "other" for any other.
inline std::vector<std::string> published_diagnostics(LspServer& server, const std::string& uri,
                                                      std::string_view language, std::string_view text) {
  server.process.send({notification("textDocument/didOpen", R"({"textDocument":{"uri":")" + uri +
                                                                R"(","languageId":")" + std::string(language) +
                                                                R"(","version":1,"text":)" + json_string(text) + "}}")});
  json::Value message = server.next();
  const json::Value* params = message.find("params");
  EXPECT_TRUE(params && *params->find("uri") == json::Value(uri)) << json::write(message);
  std::vector<std::string> out;
  if (!params) return out;
  for (const json::Value& d : *params->find("diagnostics")->if_array()) {
    auto line = d.find("range")->find("start")->find("line")->as_i64().value_or(-1) + 1;
    auto severity = d.find("severity")->as_i64().value_or(0);
    out.push_back(std::to_string(line) + (severity == 1 ? " error " : " other ") + *d.find("code")->if_string() + " " +
                  *d.find("message")->if_string());
  }
  return out;
}

// One source of a table and the diagnostics it must publish (none for a valid form).
struct PublishedCase {
  const char* what;
  std::string text;
  std::vector<std::string> expected;
};

// Opens each case as a document of its own, at the URI prefix, its number from 1 and the suffix,
// and expects the diagnostics it lists.
inline void expect_published_cases(LspServer& server, std::string_view language, const std::string& uri_prefix,
                                   std::string_view uri_suffix, std::span<const PublishedCase> cases) {
  int n = 0;
  for (const PublishedCase& c : cases)
    EXPECT_EQ(published_diagnostics(server, uri_prefix + std::to_string(++n) + std::string(uri_suffix), language, c.text),
              c.expected)
        << c.what << "\n" << c.text;
}

} // namespace testkit
