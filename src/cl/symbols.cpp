/*
 * Finds names by searching the source text again, since the parsed statements hold no columns.
 * Declarations of the whole program are gathered first, by searching each statement's lines for
 * the names its parsed form gives. Uses come next: labels and subroutines through the command
 * words, variables by a scan of the characters. The references are then sorted and tied to symbols
 * by index, so the symbol list must keep its order from then on.
 */
#include "cl/symbols.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "cmd-lex/ascii.hpp"
#include "cmd-lex/lines.hpp"
#include "msgcat/text_chars.hpp"
#include "support/utf8.hpp"

namespace cl {

std::string type_text(ClType type, std::uint32_t length, std::uint8_t decimals) {
  switch (type) {
  case ClType::Char: return "*CHAR " + std::to_string(length);
  case ClType::Dec: return "*DEC (" + std::to_string(length) + " " + std::to_string(decimals) + ")";
  case ClType::Lgl: return "*LGL";
  case ClType::Int: return "*INT " + std::to_string(length);
  case ClType::Uint: return "*UINT " + std::to_string(length);
  case ClType::Ptr: return "*PTR";
  }
  // Reached only for a value outside the enumerators, as each case above returns; the text is then
  // empty.
  return {};
}

bool names_equal(std::string_view a, std::string_view b) { return cmdlex::ascii_iequals(a, b); }

void sort_references(std::vector<lsp::Reference>& references) {
  std::stable_sort(references.begin(), references.end(),
                   [](const lsp::Reference& a, const lsp::Reference& b) { return a.span.start < b.span.start; });
}

lsp::Span to_record_span(const msgcat::Span& s) {
  return lsp::Span{s.start, s.end, s.line, s.column, s.end_line, s.end_column};
}

namespace {

// Too large a value becomes UINT32_MAX instead of wrapping round to a small, wrong line number.
std::uint32_t clamp32(std::uint64_t v) { return v > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(v); }

// Each call gives a fresh cursor, so the searches for declarations and for uses both begin at the
// statement's first line. The cursor points into text_lines, which must outlive it.
msgcat::TextCursor cursor_over(const std::vector<msgcat::TextLine>& text_lines, const StatementLines& lines) {
  return msgcat::TextCursor{&text_lines, clamp32(lines.first), 1, clamp32(lines.last)};
}

// The span just after the first character (the "&" of a variable).
lsp::Span without_ampersand(lsp::Span span) {
  // Offset and column move together because "&" is one byte and one column: "&ABC" at bytes 10 to
  // 14 becomes 11 to 14. An empty span is left as it is.
  if (span.start < span.end) span.start += 1;
  if (span.start_column < span.end_column) span.start_column += 1;
  return span;
}

void add_reference(std::vector<lsp::Reference>& references, std::string_view name, lsp::NameKind kind,
                   lsp::Span span) {
  // The name is stored in upper case, whatever the source has; resolve sets the target once all
  // references are gathered.
  references.push_back(lsp::Reference{std::nullopt, cmdlex::ascii_upper(name), 0, span, kind});
}

void declarations_of(const ClStatement& statement, msgcat::TextCursor cursor, const ClTables& tables,
                     std::vector<lsp::Symbol>& symbols) {
  if (statement.label)
    if (auto found = cursor.find_next(*statement.label))
      add_symbol(symbols, *statement.label, lsp::NameKind::Label, to_record_span(*found), "label");

  if (const auto* dcl = std::get_if<stmt::Dcl>(&statement.kind)) {
    // The tree holds the name without "&", so it is put back for the search. A name not found in
    // the text gives no symbol.
    auto found = cursor.find_next("&" + dcl->name);
    if (!found) return;
    std::string detail;
    // Type and length come from the tables because the statement's own length and decimals may be
    // absent. A variable the tables lack still gets a symbol, with an empty detail.
    if (auto it = tables.variables.find(dcl->name); it != tables.variables.end()) {
      const Variable& v = it->second;
      detail = type_text(v.type, v.length, v.decimals);
      if (v.parameter) detail += " parameter";
    }
    add_symbol(symbols, dcl->name, lsp::NameKind::Variable, without_ampersand(to_record_span(*found)),
               std::move(detail));
  } else if (const auto* dclf = std::get_if<stmt::Dclf>(&statement.kind)) {
    if (auto found = cursor.find_next(dclf->file.name))
      add_symbol(symbols, dclf->file.name, lsp::NameKind::File, to_record_span(*found),
                 dclf->file.library + "/" + dclf->file.name);
  } else if (const auto* subr = std::get_if<stmt::Subr>(&statement.kind)) {
    // The command word is passed first, so the name is looked for only after it.
    if (cursor.find_next("SUBR"))
      if (auto found = cursor.find_next(subr->name))
        add_symbol(symbols, subr->name, lsp::NameKind::Subroutine, to_record_span(*found), "subroutine");
  }
}

// Labels and subroutines named by the command and by the commands nested in it.
void command_references(const ClStatement& top, msgcat::TextCursor cursor, std::vector<lsp::Reference>& references) {
  // Walks down through nested commands in a loop, moving one cursor along the text in step with
  // the tree.
  const ClStatement* statement = &top;
  for (;;) {
    const ClStatement* nested = nullptr;
    std::string_view word;
    if (const auto* s = std::get_if<stmt::If>(&statement->kind)) {
      nested = s->then ? &**s->then : nullptr, word = "THEN";
    } else if (const auto* s = std::get_if<stmt::When>(&statement->kind)) {
      nested = s->then ? &**s->then : nullptr, word = "THEN";
    } else if (const auto* s = std::get_if<stmt::Else>(&statement->kind)) {
      nested = s->command ? &**s->command : nullptr, word = "CMD";
    } else if (const auto* s = std::get_if<stmt::Otherwise>(&statement->kind)) {
      nested = s->command ? &**s->command : nullptr, word = "CMD";
    } else if (const auto* s = std::get_if<stmt::MonMsg>(&statement->kind)) {
      nested = s->exec ? &**s->exec : nullptr, word = "EXEC";
    }
    // An IF, ELSE or the like with no nested command goes on to the tests below, matches none and
    // ends at the return.
    if (nested) {
      // The result is not tested: the walk goes down to the nested command whether or not the
      // keyword is found.
      cursor.find_next(word);
      statement = nested;
      continue;
    }

    // The name is searched for after its command word. In "X: GOTO X" a search from the start
    // would stop at the label's declaration instead of its use.
    auto named = [&](std::string_view command, const std::string& name, lsp::NameKind kind) {
      if (!cursor.find_next(command)) return;
      if (auto found = cursor.find_next(name)) add_reference(references, name, kind, to_record_span(*found));
    };
    if (const auto* s = std::get_if<stmt::Leave>(&statement->kind)) {
      if (s->label) named("LEAVE", *s->label, lsp::NameKind::Label);
    } else if (const auto* s = std::get_if<stmt::Iterate>(&statement->kind)) {
      if (s->label) named("ITERATE", *s->label, lsp::NameKind::Label);
    } else if (const auto* s = std::get_if<stmt::Goto>(&statement->kind)) {
      named("GOTO", s->label, lsp::NameKind::Label);
    } else if (const auto* s = std::get_if<stmt::CallSubr>(&statement->kind)) {
      named("CALLSUBR", s->name, lsp::NameKind::Subroutine);
    }
    return;
  }
}

// The length in bytes of the character of a variable's name that begins at `at`: an ASCII letter,
// "#", "$" or "@", and after the first also a digit or "_", take one; a national character of
// msgcat::is_national_name_char two. 0 when no such character begins there.
std::size_t variable_char_length(std::string_view text, std::size_t at, bool first) {
  // Unsigned, because a plain char may be signed and bytes from 0x80 up would then compare as
  // negative. The caller must keep `at` inside the text.
  const auto c = static_cast<unsigned char>(text[at]);
  if (c >= 0x80) return msgcat::national_name_char_length(text, at);
  bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '#' || c == '$' || c == '@';
  return letter || (!first && ((c >= '0' && c <= '9') || c == '_')) ? 1 : 0;
}

// Every "&name" of the statement's lines outside comments and quoted strings.
void variable_references(const std::vector<msgcat::TextLine>& text_lines, const StatementLines& lines,
                         const std::unordered_set<std::uint64_t>& declared_at,
                         std::vector<lsp::Reference>& references) {
  // Both states live across the statement's lines, so a comment or string that runs on to the next
  // line stays open there.
  bool in_comment = false, in_string = false;
  // Line numbers count from 1; the bounds here and in the loop make a first line of 0, or lines
  // past the end of the text, yield nothing.
  std::uint64_t last = std::min<std::uint64_t>(lines.last, text_lines.size());
  for (std::uint64_t n = lines.first; n >= 1 && n <= last; ++n) {
    const msgcat::TextLine& line = text_lines[n - 1];
    std::string_view text = line.text;
    std::uint32_t column = 1; // of text[i]
    for (std::size_t i = 0; i < text.size();) {
      char c = text[i];
      char next = i + 1 < text.size() ? text[i + 1] : '\0';
      if (in_comment) {
        if (c == '*' && next == '/') {
          in_comment = false;
          i += 2, column += 2;
          continue;
        }
      } else if (in_string) {
        // A doubled quote needs no case of its own: in 'IT''S' the first of the pair closes the
        // string and the second opens it again.
        if (c == '\'') in_string = false;
      } else if (cmdlex::cmd_opens_comment(text, i)) {
        in_comment = true;
        i += 2, column += 2;
        continue;
      } else if (c == '\'') {
        in_string = true;
      } else if (c == '&' && i + 1 < text.size() && variable_char_length(text, i + 1, true) != 0) {
        std::size_t end = i + 1;
        std::uint32_t length = 0; // in characters, as the line table counts columns
        for (bool first = true; end < text.size(); first = false) {
          std::size_t step = variable_char_length(text, end, first);
          if (step == 0) break;
          end += step;
          ++length;
        }
        std::string_view name = text.substr(i + 1, end - i - 1);
        // Offsets count bytes and columns count characters. With line.start 100, "&A1" at i = 4
        // and column 5 gives bytes 105 to 107 and columns 6 to 8; the scan goes on at i = 7,
        // column 8.
        std::uint64_t start = line.start + i + 1;
        // A variable's symbol also starts just after its "&", so this equality keeps the declaring
        // place out of the references.
        if (!declared_at.contains(start)) {
          auto line_no = clamp32(n);
          add_reference(references, name, lsp::NameKind::Variable,
                        lsp::Span{start, start + name.size(), line_no, column + 1, line_no, column + 1 + length});
        }
        column += 1 + length;
        i = end;
        continue;
      }
      support::next_utf8_char(text, i); // one character, as the line table counts them
      ++column;
    }
  }
}

// Index of the first symbol of each kind and name; references tie only to their own kind.
void resolve(const std::vector<lsp::Symbol>& symbols, std::vector<lsp::Reference>& references) {
  // The kind leads the key, so a label and a variable of the same name stay apart.
  auto key = [](lsp::NameKind kind, const std::string& name) {
    std::string k(1, static_cast<char>(kind));
    k += name;
    return k;
  };
  std::unordered_map<std::string, std::uint32_t> first_plain, first_any;
  for (std::uint32_t i = 0; i < symbols.size(); ++i) {
    const lsp::Symbol& s = symbols[i];
    std::string k = key(s.kind, cmdlex::ascii_upper(s.name));
    // try_emplace keeps the first index, so of duplicate declarations the earliest is the target.
    first_any.try_emplace(k, i);
    if (!s.container) first_plain.try_emplace(k, i);
  }
  for (lsp::Reference& r : references) {
    std::string k = key(r.kind, cmdlex::ascii_upper(r.name));
    // A symbol without a container wins even over an earlier one that has one: with a contained X
    // at 2 and a plain X at 5, the target is 5. A name in neither map leaves the reference's
    // target as it was.
    if (auto it = first_plain.find(k); it != first_plain.end())
      r.target = it->second;
    else if (auto any = first_any.find(k); any != first_any.end())
      r.target = any->second;
  }
}

} // namespace

SymbolsAndReferences build_symbols(const std::vector<msgcat::TextLine>& text_lines,
                                   const std::vector<ClStatement>& statements,
                                   const std::vector<StatementLines>& lines, const ClTables& tables) {
  SymbolsAndReferences out;
  // This loop must finish before uses are read: declared_at needs the start of every variable
  // declaration, and a GOTO may name a label further down.
  for (std::size_t i = 0; i < statements.size(); ++i)
    declarations_of(statements[i], cursor_over(text_lines, lines[i]), tables, out.symbols);

  std::unordered_set<std::uint64_t> declared_at;
  for (const lsp::Symbol& s : out.symbols)
    if (s.kind != lsp::NameKind::File) declared_at.insert(s.span.start);

  for (std::size_t i = 0; i < statements.size(); ++i) {
    command_references(statements[i], cursor_over(text_lines, lines[i]), out.references);
    variable_references(text_lines, lines[i], declared_at, out.references);
  }
  // Within a statement, label and subroutine uses are added before variables, so in "IF COND(&A)
  // THEN(GOTO X)" X precedes A until this sort.
  sort_references(out.references);
  resolve(out.symbols, out.references);
  return out;
}

} // namespace cl
