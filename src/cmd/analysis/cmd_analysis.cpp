/*
 * Turns command-definition source into symbols, references and either a checked definition or a
 * list of messages. The statements are read once, and that one reading feeds both the name
 * collection and the check, so symbols and references are there even when the check fails.
 * Statements are paired with their record ranges, and names are located by searching the text
 * forward within them. References are tied to symbols last, when the symbol list is complete, so a
 * name may be used before the statement that defines it.
 */
#include "cmd/analysis/cmd_analysis.hpp"

#include <algorithm>
#include <unordered_map>

#include "ccsid/ccsid.hpp"
#include "cmd-lex/ascii.hpp"
#include "cmd-lex/lines.hpp"
#include "cmd/analysis/variable_refs.hpp"
#include "cmd/check/check_definition.hpp"
#include "cmd/check/value_forms.hpp"
#include "lsp-common/symbol_records.hpp"
#include "msgcat/text_lines.hpp"
#include "support/utf8.hpp"
#include "support/white_space.hpp"

namespace cmd {

namespace {

using cmdlex::CmdStatement;

// Saturates instead of wrapping, so an oversized line number cannot turn into a small, plausible
// one.
std::uint32_t clamp32(std::uint64_t v) { return v > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(v); }

lsp::Span record_span(const msgcat::Span& s) { return lsp::Span{s.start, s.end, s.line, s.column, s.end_line, s.end_column}; }

// The single Word of a value list, or null.
const cmdlex::Word* single_word(const cmdlex::TokenList& values) {
  return values.size() == 1 ? values.front().as<cmdlex::Word>() : nullptr;
}

// When a keyword is repeated the first one wins; null when the statement lacks it.
const cmdlex::CmdParam* first_param(const CmdStatement& s, std::string_view keyword) {
  for (const cmdlex::CmdParam& p : s.params)
    if (p.keyword == keyword) return &p;
  return nullptr;
}

// TYPE(*DEC) LEN(5 2) gives "*DEC 5 2". Without TYPE the answer is "*CHAR" alone, and a LEN is not
// looked at.
std::string keyword_detail(const CmdStatement& s) {
  const cmdlex::CmdParam* type = first_param(s, "TYPE");
  if (!type) return "*CHAR";
  std::string detail = cmdlex::cmd_render_tokens(type->values);
  if (const cmdlex::CmdParam* len = first_param(s, "LEN")) detail += " " + cmdlex::cmd_render_tokens(len->values);
  return detail;
}

// A single quoted string yields its contents without the quotes; any other prompt value is shown
// as source text.
std::string prompt_detail(const CmdStatement& s) {
  const cmdlex::CmdParam* prompt = first_param(s, "PROMPT");
  if (!prompt) return {};
  if (prompt->values.size() == 1)
    if (const auto* quoted = prompt->values.front().as<cmdlex::Quoted>()) return quoted->text;
  return cmdlex::cmd_render_tokens(prompt->values);
}

// Searches on from where the cursor stands, so calls must follow the order of the text. The target
// stays empty until resolve() fills it; a name that is not found adds nothing.
void add_reference(std::vector<lsp::Reference>& refs, msgcat::TextCursor& cursor, std::string_view name,
                   lsp::NameKind kind) {
  if (auto found = cursor.find_next(name))
    refs.push_back(lsp::Reference{std::nullopt, cmdlex::ascii_upper(name), 0, record_span(*found), kind});
}

void collect_names(CmdAnalysis& out, const std::vector<msgcat::TextLine>& lines,
                   const std::vector<std::pair<std::uint32_t, std::uint32_t>>& records, const std::string& name) {
  // records[i] must belong to statements[i]: the index is used for both without a check. One
  // cursor serves the whole statement, searching for the label, the statement name and then the
  // parameters in turn.
  for (std::size_t i = 0; i < out.statements.size(); ++i) {
    const CmdStatement& s = out.statements[i];
    msgcat::TextCursor cursor{&lines, records[i].first, 1, records[i].second};
    if (s.label)
      if (auto found = cursor.find_next(*s.label))
        lsp::add_symbol(out.symbols, *s.label, lsp::NameKind::Label, record_span(*found), s.name + " list");
    auto head = cursor.find_next(s.name);
    // Without the statement name there is no starting point for the parameters, so they are
    // skipped; a label found above is kept.
    if (!head) continue;
    if (s.name == "CMD") lsp::add_symbol(out.symbols, name, lsp::NameKind::Command, record_span(*head), prompt_detail(s));
    bool element = s.name == "PARM" || s.name == "ELEM" || s.name == "QUAL";
    for (const cmdlex::CmdParam& p : s.params) {
      // A value given by position has no keyword in the text: its value is searched from here.
      if (!p.positional && !cursor.find_next(p.keyword)) continue;
      const cmdlex::Word* word = single_word(p.values);
      // A leading "*" marks a special value, not a name: TYPE(E1) refers to label E1, while
      // TYPE(*CHAR) refers to no label and goes to the last branch.
      bool named = word && !word->text.starts_with('*');
      if (s.name == "PARM" && p.keyword == "KWD" && word) {
        if (auto found = cursor.find_next(word->text))
          lsp::add_symbol(out.symbols, word->text, lsp::NameKind::Keyword, record_span(*found), keyword_detail(s));
      } else if (element && (p.keyword == "TYPE" || p.keyword == "PMTCTL") && named) {
        add_reference(out.references, cursor, word->text, lsp::NameKind::Label);
      } else if (s.name == "PMTCTL" && p.keyword == "CTL" && named) {
        add_reference(out.references, cursor, word->text, lsp::NameKind::Keyword);
      } else {
        // Whatever the branches above do not claim, lists of several values included, is searched
        // for variables.
        collect_variable_refs(p.values, cursor, out.references);
      }
    }
  }
}

// 1 + the white space that opens the line, or 0 for a line that is missing or blank.
std::uint16_t first_column(const std::vector<msgcat::TextLine>& lines, std::uint32_t line) {
  if (line == 0 || line > lines.size()) return 0;
  std::string_view text = lines[line - 1].text;
  std::size_t blanks = 0, pos = 0;
  // Steps by character, not by byte, so a multi-byte blank counts as one column. Two blanks before
  // PARM give column 3; a column too large for 16 bits gives 0.
  while (pos < text.size()) {
    if (!support::is_white_space(support::next_utf8_char(text, pos))) {
      std::size_t column = blanks + 1;
      return column >= 65536 ? 0 : static_cast<std::uint16_t>(column);
    }
    ++blanks;
  }
  return 0;
}

lsp::AnalysisMessage to_message(const CmdMessage& m, const lsp::At& at, const std::vector<msgcat::TextLine>& lines,
                                const std::unordered_map<std::string, std::uint64_t>& kwd_lines) {
  std::uint32_t line = 0;
  std::string text = m.text;
  if (auto prefixed = cmd_line_prefix(m.text)) {
    line = prefixed->first;
    text = std::string(prefixed->second);
  } else {
    std::optional<std::string> keyword = m.keyword;
    if (!keyword && m.data.size() >= 10) {
      // The keyword is taken from the first ten data bytes. Trailing 0x40 bytes are dropped before
      // decoding because the lookup needs the exact KWD word: four bytes of name and six of 0x40
      // leave n = 4.
      std::size_t n = 10;
      while (n > 0 && m.data[n - 1] == 0x40) --n;
      keyword = ccsid::ccsid_decode(std::span(m.data).first(n));
    }
    if (keyword)
      if (auto it = kwd_lines.find(*keyword); it != kwd_lines.end()) line = clamp32(it->second);
  }
  cmdlex::CatalogueTexts texts = cmdlex::cmd_catalogue_texts(m, text);
  return lsp::AnalysisMessage{at, line, first_column(lines, line), 0, 0, texts.severity, m.msgid,
                              std::move(texts.text), std::move(texts.help)};
}

// Each reference to the first symbol of its name and kind: labels to labels, keywords to keywords.
void resolve(CmdAnalysis& out) {
  std::unordered_map<std::string, std::uint32_t> labels, keywords;
  for (std::uint32_t i = 0; i < out.symbols.size(); ++i) {
    const lsp::Symbol& s = out.symbols[i];
    // try_emplace keeps the index already stored, so a later duplicate does not take over the
    // name.
    if (s.kind == lsp::NameKind::Label) labels.try_emplace(s.name, i);
    else if (s.kind == lsp::NameKind::Keyword) keywords.try_emplace(s.name, i);
  }
  for (lsp::Reference& r : out.references) {
    // Every kind other than Label is looked up among the keywords. A reference without a match
    // keeps the target it had.
    auto& table = r.kind == lsp::NameKind::Label ? labels : keywords;
    if (auto it = table.find(cmdlex::ascii_upper(r.name)); it != table.end()) r.target = it->second;
  }
}

} // namespace

// A path gives its last segment up to the first period, case kept: "src/addusr.cmd.txt" gives
// "addusr". A location that is neither member nor path gives "CMD".
std::string command_name(const lsp::At& at) {
  if (const auto* member = at.if_member()) return member->member;
  if (const auto* path = at.if_path()) {
    std::string_view segment = path->path;
    if (auto slash = segment.rfind('/'); slash != std::string_view::npos) segment.remove_prefix(slash + 1);
    return std::string(segment.substr(0, segment.find('.')));
  }
  return "CMD";
}

CmdAnalysis cmd_analyze(std::string_view text, const lsp::At& at) {
  CmdAnalysis out;
  out.sources.push_back(lsp::Source{std::string(text), at, std::nullopt});
  std::string name = command_name(at);
  std::vector<msgcat::TextLine> lines = msgcat::split_lines(text);

  StatementReading reading = cmd_read_statements(text);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> statement_records;
  for (const auto& [first, last] : reading.records) statement_records.emplace_back(clamp32(first), clamp32(last));
  // Copied rather than moved, because the check below still needs the whole reading.
  out.statements = reading.statements;
  collect_names(out, lines, statement_records, name);

  auto checked = cmd_check_statements(name, reading);
  if (checked) {
    out.definition = std::move(*checked);
  } else {
    // The line of the last PARM statement of each KWD word, for messages named by a keyword.
    std::unordered_map<std::string, std::uint64_t> kwd_lines;
    for (const CmdStatement& s : out.statements)
      if (s.name == "PARM")
        for (const cmdlex::CmdParam& p : s.params)
          if (const cmdlex::Word* w = p.keyword == "KWD" ? single_word(p.values) : nullptr) kwd_lines[w->text] = s.line;
    out.messages.reserve(checked.error().size());
    for (const CmdMessage& m : checked.error()) out.messages.push_back(to_message(m, at, lines, kwd_lines));
  }
  resolve(out);
  return out;
}

} // namespace cmd
