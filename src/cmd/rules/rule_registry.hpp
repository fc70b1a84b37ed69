// The rules catalogue: the embedded document rules.toml, read once with the general TOML reader,
// and the one way every check turns a rule and its details into a message.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cmd-lex/message.hpp"
#include "cmd/rules/rule_id.hpp"

namespace cmd {

struct Rule {
  std::string id;
  std::string msgid;
  std::string text; // "{0}", "{1}", "{2}" take the details

  bool operator==(const Rule&) const = default;
};

class RuleRegistry {
public:
  // Reads a rules document. A document that does not parse, or a table without one of its three
  // string keys, is a broken build: std::logic_error "rules.toml parses". A later table with an
  // id already seen replaces the earlier one.
  static RuleRegistry build(std::string_view document);

  // The rule with that identifier, or null.
  const Rule* find(std::string_view id) const;

  // The report of one breach: the rule's msgid, its text with the details substituted, as data the
  // first detail (the empty text when there is none) in one 10-byte CCSID 37 field, no keyword.
  // A rule the document lacks is a broken build: std::logic_error "rule X is in rules.toml".
  cmdlex::CmdMessage message(RuleId id, std::span<const std::string_view> details) const;
  cmdlex::CmdMessage message(RuleId id, std::initializer_list<std::string_view> details = {}) const {
    return message(id, std::span<const std::string_view>(details.begin(), details.size()));
  }

  std::size_t size() const { return by_id_.size(); }

private:
  std::unordered_map<std::string, Rule> by_id_;
  std::array<const Rule*, kRuleCount> by_rule_{}; // the enumerators looked up once
};

// Each placeholder "{i}" of the text with i below the number of details replaced by detail i, in
// one pass: text that came from a detail is never read again, and a placeholder without a detail
// stays as written.
std::string substitute_details(std::string_view text, std::span<const std::string_view> details);

// The embedded rules.toml.
std::string_view rules_document();

// The process-wide registry of the embedded document, built on first use (callers arriving
// meanwhile wait) and read without locks afterwards.
const RuleRegistry& rule_registry();

// rule_registry().message(...): what the checks call.
inline cmdlex::CmdMessage rule_message(RuleId id, std::initializer_list<std::string_view> details = {}) {
  return rule_registry().message(id, details);
}

} // namespace cmd
