/*
 * Turns a free-form declaration statement into a record of the program. parse_declaration chooses
 * by the opening word: groups go to parse_group, the other declarations to a helper here that
 * reads the name first, then the keywords, and stores the result. Files and definitions land in
 * the open procedure when there is one, otherwise in the program, so DCL-PROC and END-PROC must be
 * handled in source order.
 */
#include "rpg/parse/declarations.hpp"

#include "rpg/parse/expr_parser.hpp"
#include "rpg/parse/keywords.hpp"

namespace rpg {

namespace {

// A view into the unit's own tokens, valid while the unit lives; word.taken is how many tokens the
// opening word used up.
std::span<const Token> after_word(const Unit& unit, const StatementWord& word) {
  return std::span<const Token>(unit.tokens).subspan(word.taken);
}

std::vector<Keyword> keywords_of(ParseState& state, const Unit& unit, std::span<const Token> tokens) {
  return parse_keywords(tokens, unit.stretch, unit.end_line, unit.end_column, state.messages);
}

// A definition at the unit's first token, named by the token after the word.
Definition definition_at(const Unit& unit, const StatementWord& word, std::string name, DefKind kind) {
  Definition d;
  d.name = std::move(name);
  d.kind = kind;
  d.line = unit.first_line;
  d.column = unit.first_column;
  // There must be a token after the word. The callers make sure of it by coming here only once
  // name_after has given a name.
  const Token& written = after_word(unit, word).front();
  d.name_line = written.line;
  d.name_column = written.col;
  return d;
}

// The name after a DCL-F, DCL-S, DCL-C or DCL-PROC word; RNF5358 naming the word without one.
std::optional<std::string> name_after(ParseState& state, const Unit& unit, const StatementWord& word) {
  std::span<const Token> rest = after_word(unit, word);
  // A null pointer stands for a statement that stops right after its opening word.
  std::optional<std::string> name = declared_name(rest.empty() ? nullptr : &rest.front());
  if (!name) state.report("RNF5358", unit.first_line, unit.first_column, 30, {std::string(word.word)});
  return name;
}

void file_declaration(ParseState& state, const Unit& unit, const StatementWord& word) {
  std::optional<std::string> name = name_after(state, unit, word);
  if (!name) return;
  FileSpec file;
  file.name = std::move(*name);
  file.keywords = keywords_of(state, unit, after_word(unit, word).subspan(1));
  file.line = unit.first_line;
  file.column = unit.first_column;
  file.name_line = after_word(unit, word).front().line;
  file.name_column = after_word(unit, word).front().col;
  (state.open_procedure ? state.open_procedure->files : state.program.files).push_back(std::move(file));
}

void standalone(ParseState& state, const Unit& unit, const StatementWord& word) {
  std::optional<std::string> name = name_after(state, unit, word);
  if (!name) return;
  Definition d = definition_at(unit, word, std::move(*name), DefKind::Standalone);
  d.keywords = keywords_of(state, unit, after_word(unit, word).subspan(1));
  push_definition(state, std::move(d));
}

// The value is written either as CONST(...) or as a bare expression after the name; both end up in
// d.value, and the remaining keywords in d.keywords.
void constant(ParseState& state, const Unit& unit, const StatementWord& word) {
  std::optional<std::string> name = name_after(state, unit, word);
  if (!name) return;
  Definition d = definition_at(unit, word, std::move(*name), DefKind::Constant);
  std::span<const Token> rest = after_word(unit, word).subspan(1);
  if (rest.size() >= 2 && rest[0].is_name("CONST") && rest[1].is_op("(")) {
    d.keywords = keywords_of(state, unit, rest);
    // CONST is taken out of the list, because its argument is kept as the value and not as a
    // keyword.
    Keyword keyword = std::move(d.keywords.front());
    d.keywords.erase(d.keywords.begin());
    if (!keyword.args.empty() && !keyword.args.front().tokens.empty()) {
      KeywordArg& arg = keyword.args.front();
      if (arg.expr) {
        d.value = std::move(arg.expr);
      } else {
        // The argument has tokens but is no expression. Both messages point at its last token, and
        // an Omitted expression keeps the value present.
        const Token& last = arg.tokens.back();
        state.report("RNF0312", last.line, last.col, 20);
        state.report("RNF0607", last.line, last.col, 0);
        d.value = Expr(ExprKind::Omitted, last.line, last.col);
      }
    }
  } else if (!rest.empty()) {
    ExprCursor c;
    c.tokens = rest;
    c.end_line = unit.end_line;
    c.end_col = unit.end_column;
    // The expression stops where it can take no more, and c.pos tells where. If it uses three of
    // five tokens, the last two are read as keywords.
    d.value = parse_expr(c, 0, state.messages);
    d.keywords = keywords_of(state, unit, rest.subspan(c.pos));
  }
  // The constant is stored even when no value was found, with d.value left empty.
  push_definition(state, std::move(d));
}

// A DCL-PROC without a name changes nothing: a procedure already open stays open and takes the
// declarations that follow.
void begin_procedure(ParseState& state, const Unit& unit, const StatementWord& word) {
  std::optional<std::string> name = name_after(state, unit, word);
  if (!name) return;
  if (state.open_procedure) {
    // The open procedure has no end: it is kept as it is, its end (0, 0).
    state.report("RNF1502", state.open_procedure->begin_line, state.open_procedure->begin_column, 20);
    state.program.procedures.push_back(std::move(*state.open_procedure));
    state.open_procedure.reset();
  }
  // From here on parse_program no longer checks the order of the specifications, even after the
  // procedure has ended.
  state.procedure_seen = true;
  Procedure procedure;
  procedure.name = std::move(*name);
  procedure.keywords = keywords_of(state, unit, after_word(unit, word).subspan(1));
  procedure.begin_line = unit.first_line;
  procedure.begin_column = unit.first_column;
  procedure.name_line = after_word(unit, word).front().line;
  procedure.name_column = after_word(unit, word).front().col;
  state.open_procedure = std::move(procedure);
}

} // namespace

// A declaration that was reported as wrong still counts as handled and moves the index on, so the
// caller does not read it again as an operation.
std::optional<std::size_t> parse_declaration(ParseState& state, const std::vector<Unit>& units, std::size_t index,
                                             const StatementWord& word) {
  const Unit& unit = units[index];
  std::string_view w = word.word;
  // Every declaration word is three letters, a hyphen and more: other statements leave at once.
  if (w.size() < 5 || w[3] != '-') return std::nullopt;
  // The groups return parse_group's index, not index + 1, because their members are units of their
  // own.
  if (w == "DCL-DS") return parse_group(state, units, index, after_word(unit, word), DefKind::DataStructure, "END-DS");
  if (w == "DCL-PR") return parse_group(state, units, index, after_word(unit, word), DefKind::Prototype, "END-PR");
  if (w == "DCL-PI") return parse_group(state, units, index, after_word(unit, word), DefKind::Interface, "END-PI");
  if (w == "DCL-ENUM")
    return parse_group(state, units, index, after_word(unit, word), DefKind::Enumeration, "END-ENUM");
  if (w == "CTL-OPT") {
    std::vector<Keyword> keywords = keywords_of(state, unit, after_word(unit, word));
    // Keywords are appended, so several CTL-OPT statements add up in source order.
    for (Keyword& k : keywords) state.program.control.push_back(std::move(k));
  } else if (w == "DCL-F") {
    file_declaration(state, unit, word);
  } else if (w == "DCL-S") {
    standalone(state, unit, word);
  } else if (w == "DCL-C") {
    constant(state, unit, word);
  } else if (w == "END-DS" || w == "END-PR" || w == "END-PI" || w == "END-ENUM") {
    // parse_group reads up to its closing word, so one that arrives here closes nothing.
    state.report("RNF3551", unit.first_line, unit.first_column, 20, {std::string(w)});
  } else if (w == "DCL-SUBF" || w == "DCL-PARM") {
    state.report("RNF3703", unit.first_line, unit.first_column, 20, {std::string(w)});
  } else if (w == "DCL-PROC") {
    begin_procedure(state, unit, word);
  } else if (w == "END-PROC") {
    end_procedure(state, unit.first_line, unit.first_column);
  } else {
    // An operation such as XML-INTO also has its hyphen in fourth place, so it passes the early
    // test and is turned away here.
    return std::nullopt;
  }
  return index + 1;
}

} // namespace rpg
