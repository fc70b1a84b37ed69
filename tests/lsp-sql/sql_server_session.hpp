// What the black-box tests of `lsp sql` write and read: the document notifications, ranges,
// published diagnostics with their help, and a server after its handshake.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lsp-common/json_compare.hpp"
#include "sql/error/qsqlmsg.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/lsp_session.hpp"
#include "testkit/run_program.hpp"

namespace sqlsession {

using lsptest::parse;
using testkit::json_string;
using testkit::notification;
using testkit::request;

inline constexpr const char* kUri = "file:///home/me/q.sql";

inline std::string did_open(std::string_view text, std::string_view uri = kUri) {
  return notification("textDocument/didOpen", R"({"textDocument":{"uri":)" + json_string(uri) +
                                                  R"(,"languageId":"sql","version":1,"text":)" + json_string(text) + "}}");
}

inline std::string did_change(std::string_view text, int version) {
  return notification("textDocument/didChange", R"({"textDocument":{"uri":")" + std::string(kUri) + R"(","version":)" +
                                                    std::to_string(version) + R"(},"contentChanges":[{"text":)" +
                                                    json_string(text) + "}]}");
}

inline std::string document(std::string_view uri = kUri) { return R"({"textDocument":{"uri":)" + json_string(uri) + "}}"; }

inline std::string at(int line, int character, std::string extra = "") {
  return R"({"textDocument":{"uri":")" + std::string(kUri) + R"("},"position":{"line":)" + std::to_string(line) +
         R"(,"character":)" + std::to_string(character) + "}" + extra + "}";
}

inline std::string range(int line, int from, int to, int end_line = -1) {
  return R"({"start":{"line":)" + std::to_string(line) + R"(,"character":)" + std::to_string(from) + R"(},"end":{"line":)" +
         std::to_string(end_line < 0 ? line : end_line) + R"(,"character":)" + std::to_string(to) + "}}";
}

inline std::string help(const char* id) { return sql::qsqlmsg_catalog().find(id)->help; }

// The published severity: information for what the checking does not model (valid SQL), an
// error for everything else.
inline const char* severity_of(std::string_view id) { return id == "SQL0084" ? "3" : "1"; }

// One published diagnostic, its help as related information at the same place.
inline std::string diagnostic(const std::string& where, const char* id, std::string_view message, std::string_view uri = kUri) {
  return R"({"range":)" + where + R"(,"severity":)" + severity_of(id) + R"(,"code":")" + id +
         R"(","source":"orvex-sql","message":)" + json_string(message) +
         R"(,"relatedInformation":[{"location":{"uri":)" + json_string(uri) + R"(,"range":)" + where + R"(},"message":)" +
         json_string(help(id)) + "}]}";
}

inline std::string published(const std::vector<std::string>& diagnostics, std::string_view uri = kUri, int version = 1) {
  std::string list;
  for (const auto& d : diagnostics) list += (list.empty() ? "" : ",") + d;
  return R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)" + json_string(uri) +
         R"(,"version":)" + std::to_string(version) + R"(,"diagnostics":[)" + list + "]}}";
}

// A server after the handshake, with its initialize answer checked.
struct SqlServer : testkit::LspServer {
  explicit SqlServer(const char* language = "sql")
      : LspServer(language, R"({
          "completionProvider":{},"definitionProvider":true,"documentSymbolProvider":true,
          "foldingRangeProvider":true,"hoverProvider":true,"renameProvider":{"prepareProvider":true},"textDocumentSync":1})") {}
};

} // namespace sqlsession
