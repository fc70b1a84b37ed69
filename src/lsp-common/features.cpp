#include "lsp-common/features.hpp"

namespace lsp {

// The feature requests are not built yet; every method goes on to the language's own requests.
FeatureOutcome handle_feature_request(LanguageServer&, std::string_view, const json::Value&) {
  return FeatureOutcome::not_handled();
}

} // namespace lsp
