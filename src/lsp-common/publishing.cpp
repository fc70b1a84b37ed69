#include "lsp-common/publishing.hpp"

namespace lsp {

// The publishing pass is not built yet; until it is, analyses are visible through
// `orvex/diagnostics` only.
void publish_diagnostics(LanguageServer&) {}

} // namespace lsp
