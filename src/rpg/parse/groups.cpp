// The declaration groups: a data structure, prototype, procedure interface or enumeration with
// its members, up to its closing word; nested data structures become templates.
#include <algorithm>

#include "rpg/ops/opcodes.hpp"
#include "rpg/ops/extenders.hpp"
#include "rpg/parse/declarations.hpp"
#include "rpg/parse/expr_parser.hpp"
#include "rpg/parse/keywords.hpp"
#include "rpg/parse/operands.hpp"
#include "support/ascii.hpp"

namespace rpg {

namespace {

// The closing word as its three tokens at the end, optionally followed by one more token;
// returns where it begins.
std::optional<std::size_t> closing_at(std::span<const Token> tokens, std::string_view closing) {
  std::size_t dash = closing.find('-');
  std::string_view a = closing.substr(0, dash), b = closing.substr(dash + 1);
  for (std::size_t extra = 0; extra <= 1; ++extra) {
    if (tokens.size() < 3 + extra) continue;
    std::size_t at = tokens.size() - 3 - extra;
    if (tokens[at].is_name(a) && tokens[at + 1].is_op("-") && tokens[at + 2].is_name(b)) return at;
  }
  return std::nullopt;
}

bool names_like(std::span<const Token> tokens) {
  return std::any_of(tokens.begin(), tokens.end(), [](const Token& t) {
    std::string text = support::ascii_upper(token_text(t));
    return text == "LIKEDS" || text == "LIKEREC";
  });
}

bool has_keyword(const std::vector<Keyword>& keywords, std::string_view name) {
  return std::any_of(keywords.begin(), keywords.end(), [&](const Keyword& k) { return k.name == name; });
}

bool has_like_keyword(const std::vector<Keyword>& keywords) {
  return std::any_of(keywords.begin(), keywords.end(),
                     [](const Keyword& k) { return k.name == "LIKEDS" || k.name == "LIKEREC"; });
}

DefKind member_kind(DefKind group) {
  switch (group) {
  case DefKind::DataStructure: return DefKind::Subfield;
  case DefKind::Enumeration: return DefKind::Constant;
  default: return DefKind::Parameter;
  }
}

// A word that ends the group without its closing word: the other member word, any other DCL-
// word, END-PROC, or an operation code (not hyphenated, no relation suffix, not fixed-form only).
bool ends_group(std::string_view word, std::string_view other_member) {
  if (word == other_member || word.starts_with("DCL-") || word == "END-PROC") return true;
  return word.find('-') == std::string::npos && opcode_known(word) && split_opcode(word).suffix.empty() &&
         !fixed_form_only(word);
}

// One member unit: `taken` are the tokens of its member word (none when written without one).
void add_member(ParseState& state, Definition& group, const Unit& unit, std::size_t taken) {
  std::span<const Token> rest = std::span<const Token>(unit.tokens).subspan(taken);
  if (rest.empty()) {
    state.report("RNF5358", unit.first_line, unit.first_column, 30);
    return;
  }
  // A member is large to move: it is built in its place. Groups mostly hold a few, so they start
  // with room for four.
  if (group.children.empty()) group.children.reserve(4);
  Definition& member = group.children.emplace_back();
  member.kind = member_kind(group.kind);
  member.line = unit.first_line;
  member.column = unit.first_column;
  member.name_line = rest.front().line;
  member.name_column = rest.front().col;
  if (std::optional<std::string> name = declared_name(&rest.front())) member.name = std::move(*name);
  else state.report("RNF3401", rest.front().line, rest.front().col, 20);
  std::span<const Token> after = rest.subspan(1);
  if (group.kind == DefKind::Enumeration) {
    if (!after.empty()) member.value = parse_whole_expression(after, unit.end_line, unit.end_column, state.messages);
  } else {
    member.keywords = parse_keywords(after, unit.stretch, unit.end_line, unit.end_column, state.messages);
  }
}

// The definition that a nested data structure just became, as the last one stored in scope.
Definition* last_stored(ParseState& state) {
  auto last_of = [](std::vector<Definition>& list, bool interface_too) -> Definition* {
    if (list.empty()) return nullptr;
    Definition& d = list.back();
    bool fits = d.kind == DefKind::DataStructure || d.kind == DefKind::Prototype ||
                (interface_too && d.kind == DefKind::Interface);
    return fits ? &d : nullptr;
  };
  if (!state.open_procedure) return last_of(state.program.definitions, true);
  if (Definition* d = last_of(state.open_procedure->definitions, false)) return d;
  return state.open_procedure->interface ? &*state.open_procedure->interface : nullptr;
}

Keyword bare_keyword(std::string name, const Unit& unit) {
  Keyword k;
  k.name = std::move(name);
  k.line = unit.first_line;
  k.col = unit.first_column;
  return k;
}

// A nested DCL-DS: stored as a template of its own, and in the outer structure a subfield of its
// name defined LIKEDS of that template. Returns the index of the unit after it.
std::size_t nested_structure(ParseState& state, Definition& outer, const std::vector<Unit>& units, std::size_t index,
                             std::size_t taken, unsigned open_structures) {
  const Unit& unit = units[index];
  std::span<const Token> after = std::span<const Token>(unit.tokens).subspan(taken);
  std::string nested_name = after.empty() ? std::string() : declared_name(&after.front()).value_or("");
  std::size_t next = parse_group(state, units, index, after, DefKind::DataStructure, "END-DS", open_structures);
  std::string template_name =
      "_NEST_" + support::ascii_upper(outer.name) + "_" + support::ascii_upper(nested_name);

  Definition subfield;
  subfield.kind = DefKind::Subfield;
  subfield.name = nested_name;
  subfield.line = unit.first_line;
  subfield.column = unit.first_column;
  if (!after.empty()) {
    subfield.name_line = after.front().line;
    subfield.name_column = after.front().col;
  }
  Definition* stored = last_stored(state);
  if (stored && !nested_name.empty() && support::ascii_iequals(stored->name, nested_name)) {
    stored->name = template_name;
    stored->nested_template = true;
    auto dim = std::stable_partition(stored->keywords.begin(), stored->keywords.end(),
                                     [](const Keyword& k) { return k.name != "DIM"; });
    std::move(dim, stored->keywords.end(), std::back_inserter(subfield.keywords));
    stored->keywords.erase(dim, stored->keywords.end());
    stored->keywords.push_back(bare_keyword("TEMPLATE", unit));
    stored->keywords.push_back(bare_keyword("QUALIFIED", unit));
  }
  Keyword likeds = bare_keyword("LIKEDS", unit);
  likeds.has_parens = true;
  KeywordArg arg;
  // The template's name is not written anywhere: the expression stands on no line, so the
  // symbol walk records no use of it.
  arg.expr = Expr(ExprKind::Name, 0, 0);
  arg.expr->text = template_name;
  likeds.args.push_back(std::move(arg));
  subfield.keywords.push_back(std::move(likeds));
  outer.children.push_back(std::move(subfield));
  return next;
}

} // namespace

std::size_t parse_group(ParseState& state, const std::vector<Unit>& units, std::size_t index,
                        std::span<const Token> after, DefKind kind, std::string_view closing,
                        unsigned open_structures) {
  const Unit& opening = units[index];
  std::optional<std::string> name = declared_name(after.empty() ? nullptr : &after.front());
  if (!name) {
    state.report("RNF5358", opening.first_line, opening.first_column, 30);
    return index + 1;
  }
  ++open_structures;
  Definition group;
  group.name = std::move(*name);
  group.kind = kind;
  group.line = opening.first_line;
  group.column = opening.first_column;
  group.name_line = after.front().line;
  group.name_column = after.front().col;
  std::span<const Token> rest = after.subspan(1);
  if (std::optional<std::size_t> at = closing_at(rest, closing)) {
    group.keywords = parse_keywords(rest.first(*at), opening.stretch, opening.end_line, opening.end_column, state.messages);
    push_definition(state, std::move(group));
    return index + 1;
  }
  group.keywords = parse_keywords(rest, opening.stretch, opening.end_line, opening.end_column, state.messages);
  if (kind == DefKind::DataStructure && has_like_keyword(group.keywords)) {
    push_definition(state, std::move(group));
    return index + 1;
  }
  // A prototype of OVERLOAD takes no parameters: it is complete, with or without its END-PR.
  if (kind == DefKind::Prototype && has_keyword(group.keywords, "OVERLOAD")) {
    push_definition(state, std::move(group));
    std::size_t next = index + 1;
    if (next < units.size() && units[next].kind == Unit::Kind::Free && statement_word(units[next].tokens).word == closing)
      ++next;
    return next;
  }
  bool structure = kind == DefKind::DataStructure;
  std::string_view member = structure ? "DCL-SUBF" : "DCL-PARM";
  std::string_view other = structure ? "DCL-PARM" : "DCL-SUBF";
  std::size_t next = index + 1;
  bool closed = false;
  while (next < units.size() && units[next].kind == Unit::Kind::Free) {
    const Unit& unit = units[next];
    StatementWord w = statement_word(unit.tokens);
    if (w.word == closing) {
      closed = true;
      ++next;
      break;
    }
    if (structure && w.word == "DCL-DS") {
      if (names_like(std::span<const Token>(unit.tokens).subspan(w.taken))) {
        add_member(state, group, unit, w.taken);
      } else if (open_structures >= kMaxNesting) {
        // Past the nesting limit the structure is read as a member of the one open.
        state.report("RNF0386", unit.first_line, unit.first_column, 30);
        add_member(state, group, unit, w.taken);
      } else {
        next = nested_structure(state, group, units, next, w.taken, open_structures);
        continue;
      }
      ++next;
      continue;
    }
    if (w.word == member) {
      add_member(state, group, unit, w.taken);
      ++next;
      continue;
    }
    if (ends_group(w.word, other)) break;
    add_member(state, group, unit, 0);
    ++next;
  }
  if (!closed) state.report("RNF3556", opening.first_line, opening.first_column, 20, {std::string(closing)});
  push_definition(state, std::move(group));
  return next;
}

} // namespace rpg
