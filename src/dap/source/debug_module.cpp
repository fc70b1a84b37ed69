/*
 * Builds the key, the statement-number source and the JSON form of a module, and keeps modules in
 * a vector with a map from key to index. The map gives the lookup and the vector the registration
 * order.
 */
#include "dap/source/debug_module.hpp"

#include <fmt/format.h>

#include "support/ascii.hpp"
#include "support/white_space.hpp"

namespace dap {

namespace {

std::string_view trimmed(std::string_view text) { return support::trim_white_space(text); }

} // namespace

std::string module_key(const ProgramName& program, std::string_view module) {
  // " mylib", "Pgm " and "mod1" give "MYLIB/PGM/MOD1", so padding and letter case do not split a
  // module in two.
  return support::ascii_upper(
      fmt::format("{}/{}/{}", trimmed(program.library), trimmed(program.program), trimmed(module)));
}

SourceRecord statement_source(const ProgramName& program, std::string_view module) {
  SourceRecord source;
  source.name = fmt::format("{} (statements)", trimmed(module));
  source.path = fmt::format("{}:/{}/{}/{}", kStatementScheme, trimmed(program.library), trimmed(program.program),
                            trimmed(module));
  source.origin = "statement numbers";
  source.presentation_hint = "deemphasize";
  return source;
}

DebugModule clone_module(const DebugModule& module) { return module; }

json::Value source_json(const SourceRecord& source) {
  json::Value out = json::Value::object({{"name", source.name}, {"path", source.path}});
  if (source.origin) out.set("origin", *source.origin);
  if (source.presentation_hint) out.set("presentationHint", *source.presentation_hint);
  return out;
}

const DebugModule* ModuleTable::find(const std::string& key) const {
  auto it = index_.find(key);
  // Points into the vector, so a later `put` may leave it dangling; copy the module before
  // releasing the lock that guards the table.
  return it == index_.end() ? nullptr : &modules_[it->second];
}

void ModuleTable::put(const std::string& key, DebugModule module) {
  // The size before the push is the index the new module will get.
  auto [it, added] = index_.try_emplace(key, modules_.size());
  if (added) modules_.push_back(std::move(module));
  else modules_[it->second] = std::move(module);
}

} // namespace dap
