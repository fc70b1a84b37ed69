/*
 * Builds the initialize answer as JSON: a fixed list of features, with completion trigger
 * characters taken from the language.
 */
#include "lsp-common/capabilities.hpp"

namespace lsp {

json::Value server_capabilities(const LanguageSupport& language) {
  json::Value completion = json::Value::object();
  // Without triggers the key is left out, but completion is still announced, as an empty object.
  if (auto triggers = language.trigger_characters(); !triggers.empty()) {
    json::Value list = json::Value::array();
    for (std::string_view t : triggers) list.push(t);
    completion.set("triggerCharacters", std::move(list));
  }
  // In the protocol, sync kind 1 means full: each change notification carries the whole text.
  return json::Value::object({{"textDocumentSync", 1},
                              {"hoverProvider", true},
                              {"completionProvider", std::move(completion)},
                              {"definitionProvider", true},
                              {"documentSymbolProvider", true},
                              {"renameProvider", json::Value::object({{"prepareProvider", true}})},
                              {"foldingRangeProvider", true}});
}

json::Value initialize_result(const LanguageSupport& language) {
  return json::Value::object({{"capabilities", server_capabilities(language)}});
}

} // namespace lsp
