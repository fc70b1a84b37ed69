#include "cmd/rules/rule_registry.hpp"

#include <stdexcept>

#include <toml++/toml.h>

#include "cmd-lex/message.hpp"
#include "msgcat/lazy_catalog.hpp"

namespace cmd {

namespace {

[[noreturn]] void document_broken() { throw std::logic_error("rules.toml parses"); }

std::string string_key(const toml::table& table, std::string_view key) {
  const toml::node* node = table.get(key);
  const toml::value<std::string>* text = node ? node->as_string() : nullptr;
  if (!text) document_broken();
  return text->get();
}

RuleRegistry load_embedded() { return RuleRegistry::build(rules_document()); }

// Digits of a placeholder "{i}" starting at text[pos] == '{': the index, or none when what follows
// is not a decimal number (without leading zeros) closed by "}".
std::optional<std::size_t> placeholder_at(std::string_view text, std::size_t pos, std::size_t& end) {
  std::size_t i = pos + 1, index = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (i - pos > 3) return std::nullopt; // no rule has a thousand details
    index = index * 10 + static_cast<std::size_t>(text[i] - '0');
    ++i;
  }
  std::size_t digits = i - pos - 1;
  if (digits == 0 || i >= text.size() || text[i] != '}' || (digits > 1 && text[pos + 1] == '0')) return std::nullopt;
  end = i + 1;
  return index;
}

} // namespace

RuleRegistry RuleRegistry::build(std::string_view document) {
  toml::table root;
  try {
    root = toml::parse(document);
  } catch (const toml::parse_error&) {
    document_broken();
  }
  const toml::array* rules = root["rule"].as_array();
  if (!rules) document_broken();
  RuleRegistry registry;
  for (const toml::node& node : *rules) {
    const toml::table* table = node.as_table();
    if (!table) document_broken();
    Rule rule{string_key(*table, "id"), string_key(*table, "msgid"), string_key(*table, "text")};
    std::string id = rule.id;
    registry.by_id_.insert_or_assign(std::move(id), std::move(rule));
  }
  for (std::size_t i = 0; i < kRuleCount; ++i) registry.by_rule_[i] = registry.find(kRuleNames[i]);
  return registry;
}

const Rule* RuleRegistry::find(std::string_view id) const {
  auto it = by_id_.find(std::string(id));
  return it == by_id_.end() ? nullptr : &it->second;
}

cmdlex::CmdMessage RuleRegistry::message(RuleId id, std::span<const std::string_view> details) const {
  const Rule* rule = by_rule_[static_cast<std::size_t>(id)];
  if (!rule) throw std::logic_error("rule " + std::string(rule_name(id)) + " is in rules.toml");
  cmdlex::DataField field{details.empty() ? std::string_view() : details.front(), 10};
  return cmdlex::CmdMessage{rule->msgid, cmdlex::cmd_encode_data(std::span(&field, 1)),
                            substitute_details(rule->text, details), std::nullopt};
}

std::string substitute_details(std::string_view text, std::span<const std::string_view> details) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t brace = text.find('{', pos);
    if (brace == std::string_view::npos) break;
    out.append(text.substr(pos, brace - pos));
    std::size_t end = 0;
    auto index = placeholder_at(text, brace, end);
    if (index && *index < details.size()) {
      out.append(details[*index]);
      pos = end;
    } else {
      out.push_back('{');
      pos = brace + 1;
    }
  }
  out.append(text.substr(std::min(pos, text.size())));
  return out;
}

const RuleRegistry& rule_registry() {
  static const msgcat::LazyDocument<RuleRegistry> registry(load_embedded);
  return registry.get();
}

} // namespace cmd
