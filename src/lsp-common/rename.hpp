// prepareRename and rename: the name under the cursor, the refusals, and the edits that give the
// declaration and every reference of it in the document the new name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lsp-common/analyzed_document.hpp"
#include "lsp-common/language_support.hpp"
#include "lsp-common/position.hpp"

namespace lsp {

// Why a symbol cannot be renamed from this document: it is declared in an included source.
std::optional<std::string> rename_refusal(const AnalyzedDocument& document, const Symbol& symbol);

// The refusal of a new name that is empty or holds white space, worded as the language words it.
std::string not_a_name(std::string_view trimmed, NameQuoting quoting);

// `document` is the stored analysis when it was made from the document's current text, else null.
// `language`, when given, may refuse or adjust the edits (LanguageSupport::check_rename).
FeatureOutcome prepare_rename(const AnalyzedDocument* document, Position position,
                              const LanguageSupport* language = nullptr);
FeatureOutcome rename(const AnalyzedDocument* document, std::string_view uri, Position position,
                      std::string_view new_name, NameQuoting quoting, const LanguageSupport* language = nullptr);

} // namespace lsp
