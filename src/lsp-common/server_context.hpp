// The facade the language's optional hooks get of the server.
#pragma once

#include "lsp-common/language_server.hpp"

namespace lsp {

// Forwards each hook call to the one LanguageServer it was built with. It holds only a reference
// and no state of its own, so the server must outlive it, and changes made through it act on the
// live session.
class LanguageServerContext final : public ServerContext {
public:
  explicit LanguageServerContext(LanguageServer& server) : server_(server) {}

  const OpenDocument* open_document(std::string_view uri) const override;
  const AnalyzedDocument* analysis(std::string_view uri) const override;
  void analyze_if_pending(std::string_view uri) override;
  std::optional<ClientResponse> request_and_wait(std::string_view method, json::Value params,
                                                 std::chrono::milliseconds limit) override;

private:
  LanguageServer& server_;
};

} // namespace lsp
