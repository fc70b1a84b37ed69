// The one place where the server runs the language's front end, asks the editor for the includes
// the analysis missed, and stores the finished analysis.
#pragma once

#include <span>
#include <string_view>

#include "lsp-common/include_cache.hpp"
#include "lsp-common/language_server.hpp"

namespace lsp {

// Analyses the open document under the URI text; nothing happens when none is open. An analysis
// that missed includes is dropped: the previous one stays, the document waits for the includes.
void analyze_document(LanguageServer& server, std::string_view uri);

// After an include's fetch ended (answered or expired): analyses, once each and in URI order,
// every open document that waits for one of the keys or asked for one in its last analysis.
void reanalyze_dependents(LanguageServer& server, std::span<const IncludeKey> keys);

// Analyses the document at once when a change of it still waits for its debounce delay.
void analyze_if_pending(LanguageServer& server, std::string_view uri);

} // namespace lsp
