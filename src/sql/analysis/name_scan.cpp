#include "sql/analysis/name_scan.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "sql/analysis/token_span.hpp"

namespace sql {

namespace {

template <std::size_t N>
bool one_of(std::string_view word, const std::array<std::string_view, N>& words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

constexpr std::array<std::string_view, 11> kNoTableHere{"NEW",     "OLD",    "WITH",    "TABLE",    "FINAL",     "SELECT",
                                                        "VALUES",  "UNNEST", "LATERAL", "XMLTABLE", "JSON_TABLE"};
constexpr std::array<std::string_view, 28> kAfterTable{
    "WHERE", "GROUP", "HAVING", "ORDER", "FETCH", "OFFSET",   "LIMIT", "UNION", "EXCEPT", "INTERSECT",
    "JOIN",  "INNER", "LEFT",   "RIGHT", "FULL",  "CROSS",    "EXCEPTION", "ON", "USING", "SET",
    "FOR",   "WITH",  "OPTIMIZE", "VALUES", "SELECT", "OVERRIDING", "SKIP", "WAIT"};
// The words after a DELETE that is no statement: a trigger's event (DELETE ON, DELETE OR), MERGE's
// action (THEN DELETE WHEN, ELSE, NOT ATOMIC) and ON COMMIT DELETE ROWS, IGNORE DELETE TRIGGERS.
constexpr std::array<std::string_view, 7> kNoDeletedTable{"ON", "OR", "WHEN", "ELSE", "NOT", "ROWS", "TRIGGERS"};
constexpr std::array<std::string_view, 7> kNotAColumn{"LIKE", "CHECK", "UNIQUE", "PERIOD", "PRIMARY", "FOREIGN", "CONSTRAINT"};
// The statements a label names: compound statements and loops.
constexpr std::array<std::string_view, 5> kLabelled{"BEGIN", "LOOP", "WHILE", "REPEAT", "FOR"};

struct QualifiedAt {
  bool found = false;
  std::size_t last = 0;  // the index of the name's last part
  std::size_t after = 0; // the index after the name
};

class Scan {
public:
  Scan(std::string_view text, const std::vector<msgcat::TextLine>& lines, const std::vector<Token>& tokens,
       std::size_t first, std::size_t last, NameScanOutput out)
      : text_(text), lines_(lines), tokens_(tokens), first_(first), last_(last), out_(out) {}

  void run() {
    std::vector<bool> parens; // per open "(": whether a subquery starts inside it
    std::size_t u = first_;
    while (u <= last_) {
      const Token& t = tok(u);
      std::size_t next = u + 1;
      if (t.is_punct("(")) {
        parens.push_back(is_query_word(u + 1));
      } else if (t.is_punct(")")) {
        if (!parens.empty()) parens.pop_back();
      } else if (t.is_name() && is_label(u)) {
        label(u);
      } else if (t.is_word()) {
        std::string_view w = t.text;
        std::string_view prev = (u > first_ && tok(u - 1).is_word()) ? std::string_view(tok(u - 1).text) : std::string_view();
        bool query_context = parens.empty() || parens.back();
        if (w == "FROM") {
          if (query_context) next = table_references(u + 1, true);
        } else if (w == "INTO") {
          if (prev == "MERGE" || prev == "INSERT") next = table_references(u + 1, false);
        } else if (w == "JOIN" || w == "REFERENCES") {
          next = table_references(u + 1, false);
        } else if (w == "DELETE") {
          // A DELETE may leave out FROM before its table; with FROM the table is found there.
          if (prev != "ON" && is_name(u + 1) && !is_word(u + 1, "FROM") && !one_of(tok(u + 1).text, kNoDeletedTable))
            next = table_references(u + 1, false);
        } else if (w == "UPDATE") {
          if (prev != "ON" && prev != "OF" && prev != "FOR") next = table_references(u + 1, false);
        } else if (w == "TABLE") {
          if (prev == "ON" || prev == "LOCK" || prev == "DROP" || prev == "ALTER" || prev == "TRUNCATE")
            next = table_references(past_if_exists(u + 1), false);
        } else if (w == "VIEW" || w == "INDEX" || w == "ALIAS") {
          if (prev == "ALTER" || prev == "DROP") next = table_references(past_if_exists(u + 1), false);
        } else if (w == "CALL") {
          QualifiedAt name = qualified_name(u + 1);
          if (name.found) {
            add_reference(name.last, lsp::NameKind::Routine);
            next = name.after;
          }
        } else if (w == "CREATE") {
          next = create(u);
        } else if (w == "DECLARE") {
          next = declare(u);
        }
      }
      u = std::max(next, u + 1);
    }
  }

private:
  // Past the statement's last token every index reads the token list's end.
  const Token& tok(std::size_t i) const { return i <= last_ ? tokens_[i] : tokens_.back(); }
  bool inside(std::size_t i) const { return i >= first_ && i <= last_; }
  bool is_name(std::size_t i) const { return inside(i) && tok(i).is_name(); }
  bool is_word(std::size_t i, std::string_view w) const { return inside(i) && tok(i).is_word(w); }
  bool is_punct(std::size_t i, std::string_view s) const { return inside(i) && tok(i).is_punct(s); }
  // The index after the IF EXISTS of a DROP at `i`, or `i` itself.
  std::size_t past_if_exists(std::size_t i) const { return is_word(i, "IF") && is_word(i + 1, "EXISTS") ? i + 2 : i; }
  bool is_query_word(std::size_t i) const { return is_word(i, "WITH") || is_word(i, "SELECT") || is_word(i, "VALUES"); }

  lsp::Span span(std::size_t i) const { return token_span(text_, lines_, tok(i)); }

  // The whole statement: from its first token to the ";" that ends it, or to its last token.
  lsp::Span statement_extent() const {
    const bool closed = last_ + 1 < tokens_.size() && tokens_[last_ + 1].is_punct(';');
    return span_between(text_, lines_, tokens_[first_], tokens_[closed ? last_ + 1 : last_]);
  }

  void declare_name(std::size_t i, lsp::NameKind kind, std::string detail, std::optional<std::string> container,
                    std::optional<lsp::Span> extent = std::nullopt) {
    if (!is_name(i)) return;
    out_.symbols.push_back(
        lsp::Symbol{std::string(tok(i).text), std::move(detail), std::move(container), 0, span(i), kind, std::nullopt, extent});
  }

  // Whether the name at `i` labels a compound statement or a loop: "L1:" before BEGIN, LOOP,
  // WHILE, REPEAT or FOR. Written without a blank after it, the colon and the word reach the scan
  // as one host variable, or as the word the parser made of that when it read the label.
  bool is_label(std::size_t i) const {
    if (!inside(i + 1)) return false;
    const Token& next = tok(i + 1);
    switch (next.kind) {
    case TokenKind::Punct: return next.is_punct(':') && inside(i + 2) && tok(i + 2).is_word() && one_of(tok(i + 2).text, kLabelled);
    case TokenKind::HostVariable: return next.is_colon_word() && one_of(next.text, kLabelled);
    case TokenKind::Word:
      return next.offset > 0 && next.offset <= text_.size() && text_[next.offset - 1] == ':' && one_of(next.text, kLabelled);
    default: return false;
    }
  }

  // A label inside a body belongs to the body's routine; one in front of the statement makes the
  // statement a labelled compound statement, whose own declarations it holds.
  void label(std::size_t i) {
    if (i != first_) return declare_name(i, lsp::NameKind::Label, "label", scope_);
    declare_name(i, lsp::NameKind::Label, "label", std::nullopt, statement_extent());
    scope_ = name_of(i);
  }

  void add_reference(std::size_t i, lsp::NameKind kind) {
    if (!is_name(i)) return;
    out_.references.push_back(lsp::Reference{std::nullopt, std::string(tok(i).text), 0, span(i), kind});
  }

  std::optional<std::string> name_of(std::size_t i) const {
    if (!is_name(i)) return std::nullopt;
    return std::string(tok(i).text);
  }

  QualifiedAt qualified_name(std::size_t i) const {
    if (!is_name(i)) return {};
    if ((is_punct(i + 1, ".") || is_punct(i + 1, "/")) && is_name(i + 2)) return {true, i + 2, i + 3};
    return {true, i, i + 1};
  }

  // The first token of every item of the list opened at `open`, and the index after its ")"
  // (the statement's end when it is not closed).
  std::pair<std::vector<std::size_t>, std::size_t> paren_items(std::size_t open) const {
    std::vector<std::size_t> items;
    std::size_t depth = 1;
    bool item_starts = true;
    for (std::size_t i = open + 1; i <= last_; ++i) {
      const Token& t = tok(i);
      if (item_starts && depth == 1) {
        if (!(i == open + 1 && t.is_punct(")"))) items.push_back(i);
        item_starts = false;
      }
      if (t.is_punct("(")) {
        ++depth;
      } else if (t.is_punct(")")) {
        if (--depth == 0) return {std::move(items), i + 1};
      } else if (t.is_punct(",") && depth == 1) {
        item_starts = true;
      }
    }
    return {std::move(items), last_ + 1};
  }

  std::size_t table_references(std::size_t position, bool list) {
    for (;;) {
      if (inside(position) && tok(position).is_word() && one_of(tok(position).text, kNoTableHere)) return position;
      QualifiedAt name = qualified_name(position);
      if (!name.found) return position;
      if (is_punct(name.after, "(")) {
        add_reference(name.last, lsp::NameKind::Routine);
        return name.after;
      }
      add_reference(name.last, lsp::NameKind::Table);
      position = name.after;
      if (is_word(position, "AS")) ++position;
      if (inside(position) && tok(position).kind == TokenKind::DelimitedIdentifier)
        ++position;
      else if (inside(position) && tok(position).is_word() && !one_of(tok(position).text, kAfterTable))
        ++position;
      if (!list || !is_punct(position, ",")) return position;
      ++position;
    }
  }

  std::size_t create(std::size_t u) {
    std::size_t keyword = 0;
    std::optional<lsp::NameKind> kind;
    std::size_t i = u + 1;
    for (; i <= u + 6 && inside(i) && tok(i).is_word(); ++i) {
      std::string_view w = tok(i).text;
      if (w == "VIEW" || w == "TABLE" || w == "ALIAS") kind = lsp::NameKind::Table;
      else if (w == "INDEX") kind = lsp::NameKind::Index;
      else if (w == "TYPE" || w == "MASK" || w == "TRIGGER" || w == "FUNCTION" || w == "SEQUENCE" || w == "PROCEDURE" ||
               w == "PERMISSION")
        kind = lsp::NameKind::Routine;
      else if (w == "VARIABLE") kind = lsp::NameKind::Variable;
      else if (w == "SCHEMA" || w == "COLLECTION") kind = lsp::NameKind::Schema;
      if (kind) {
        keyword = i;
        break;
      }
    }
    if (!kind) return i;
    QualifiedAt name = qualified_name(keyword + 1);
    if (!name.found) return keyword + 1;
    const std::string object(tok(keyword).text);
    // A statement of its own covers the object; one inside a routine body its name.
    std::optional<lsp::Span> extent;
    if (u == first_) extent = statement_extent();
    declare_name(name.last, *kind, object, std::nullopt, extent);
    std::size_t next = name.after;
    std::optional<std::string> owner = name_of(name.last);
    if (object == "FUNCTION" || object == "PROCEDURE" || object == "TRIGGER") scope_ = owner;
    if ((object == "TABLE" || object == "VIEW") && is_punct(next, "(")) {
      auto [items, after] = paren_items(next);
      for (std::size_t item : items)
        if (!(tok(item).is_word() && one_of(tok(item).text, kNotAColumn)))
          declare_name(item, lsp::NameKind::Field, "column", owner);
      return after;
    }
    if (object == "INDEX" || object == "TRIGGER") {
      std::size_t on = next;
      while (on <= last_ && !tok(on).is_word("ON")) ++on;
      if (on > last_) return last_ + 1;
      QualifiedAt table = qualified_name(on + 1);
      if (!table.found) return on + 1;
      add_reference(table.last, lsp::NameKind::Table);
      if (object == "INDEX" && is_punct(table.after, "(")) {
        auto [items, after] = paren_items(table.after);
        for (std::size_t item : items) add_reference(item, lsp::NameKind::Field);
        return after;
      }
      return table.after;
    }
    if ((object == "FUNCTION" || object == "PROCEDURE") && is_punct(next, "(")) {
      auto [items, after] = paren_items(next);
      for (std::size_t item : items) {
        std::size_t parameter = item;
        if (is_word(item, "IN") || is_word(item, "OUT") || is_word(item, "INOUT")) parameter = item + 1;
        declare_name(parameter, lsp::NameKind::Parameter, "parameter", owner);
      }
      return after;
    }
    return next;
  }

  std::size_t declare(std::size_t u) {
    std::size_t n = u + 1;
    if (is_word(n, "EXIT") || is_word(n, "UNDO") || is_word(n, "CONTINUE")) return n;
    if (is_word(n, "GLOBAL")) {
      for (std::size_t i = n + 1; i <= last_; ++i) {
        if (!tok(i).is_word("TABLE")) continue;
        QualifiedAt name = qualified_name(i + 1);
        if (!name.found) return last_ + 1;
        declare_name(name.last, lsp::NameKind::Table, "temporary table", std::nullopt);
        return name.after;
      }
      return last_ + 1;
    }
    for (std::size_t c = u + 2; c <= u + 7 && inside(c); ++c) {
      if (!tok(c).is_word("CURSOR")) continue;
      bool words_between = true;
      for (std::size_t i = n + 1; i < c; ++i) words_between = words_between && tok(i).is_word();
      if (words_between) {
        declare_name(n, lsp::NameKind::Cursor, "cursor", scope_);
        return n + 1;
      }
      break;
    }
    if (is_word(n + 1, "CONDITION")) {
      declare_name(n, lsp::NameKind::Variable, "condition", scope_);
      return n + 1;
    }
    std::size_t i = n, next = n;
    while (is_name(i)) {
      declare_name(i, lsp::NameKind::Variable, "variable", scope_);
      next = i + 1;
      if (!is_punct(i + 1, ",")) break;
      i += 2;
    }
    return next;
  }

  std::string_view text_;
  const std::vector<msgcat::TextLine>& lines_;
  const std::vector<Token>& tokens_;
  std::size_t first_;
  std::size_t last_;
  NameScanOutput out_;
  // The routine or trigger whose body the scan is in, or the label of a compound statement that
  // is a statement of its own: the container of what the body declares.
  std::optional<std::string> scope_;
};

} // namespace

void scan_statement_names(std::string_view text, const std::vector<msgcat::TextLine>& lines,
                          const std::vector<Token>& tokens, std::size_t first, std::size_t last,
                          NameScanOutput out) {
  if (tokens.empty() || first > last || last >= tokens.size()) return;
  Scan(text, lines, tokens, first, last, out).run();
}

} // namespace sql
