// Everything one language-server session knows. Owned by the main loop's thread and lent to every
// handler; nothing in it is shared with another thread.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "lsp-common/analyzed_document.hpp"
#include "lsp-common/clock.hpp"
#include "lsp-common/debounce_queue.hpp"
#include "lsp-common/diagnostic.hpp"
#include "lsp-common/document_store.hpp"
#include "lsp-common/include_cache.hpp"
#include "lsp-common/language_support.hpp"
#include "lsp-common/protocol_message.hpp"
#include "lsp-common/transport.hpp"

namespace lsp {

struct LanguageServer {
  LanguageServer(const LanguageSupport& language, Transport& transport, const Clock& clock)
      : language(language), transport(transport), clock(clock) {}

  const LanguageSupport& language;
  Transport& transport;
  const Clock& clock;

  // Messages set aside while a hook waited for an answer; served before the transport is read.
  std::deque<IncomingMessage> deferred_messages;
  DebounceQueue debounce;
  DocumentStore documents;
  // The AnalysisStore: the latest analysis of each document.
  std::map<std::string, AnalyzedDocument, std::less<>> analyses;
  // WaitingDocuments: the keys each document's last analysis missed.
  std::map<std::string, std::set<IncludeKey>, std::less<>> waiting;
  // The keys each document's last analysis asked the resolver for, found or not.
  std::map<std::string, std::set<IncludeKey>, std::less<>> consulted;
  IncludeCache includes;
  // PendingRequests: the include each `orvex/fetchInclude` sent to the editor fetches, by id.
  std::map<std::uint32_t, IncludeKey> pending_requests;
  // The id of the next request to the editor; shared by every request the server sends.
  std::uint32_t next_request_id = 1;
  std::uint64_t next_generation = 1;
  // PublishedDiagnostics: the list last sent for each URI.
  std::map<std::string, std::vector<Diagnostic>, std::less<>> published;

  // A failed send (the writer has ended) is ignored: the loop goes on until the input ends.
  void send(const json::Value& message) { (void)transport.send(message); }
  // "[warn] {language id}: {text}"
  void warn(std::string_view text);
  std::uint32_t take_request_id() { return next_request_id++; }
};

} // namespace lsp
