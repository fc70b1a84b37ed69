/*
 * Collects the names a source declares and refers to, with their places in the text, and links
 * field references to declarations. place_names walks the specifications once in source order,
 * carrying the current record format along: its name becomes the container of the fields below it
 * and is noted for each reference, and its extent grows with each specification. Field references
 * are resolved in a second pass over an index of all fields, because a reference may stand before
 * the field it names.
 */
#include "dds/entry/name_places.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "msgcat/text_chars.hpp"
#include "support/utf8.hpp"

namespace dds {

namespace {

lsp::Span to_span(const msgcat::Span& s) {
  return lsp::Span{s.start, s.end, s.line, s.column, s.end_line, s.end_column};
}

std::uint32_t text_line_of(std::size_t record) {
  return record >= UINT32_MAX - 1 ? UINT32_MAX : static_cast<std::uint32_t>(record + 1);
}

// The text line of a specification's last record (its own, or that of its last keyword).
msgcat::Span last_record_span(const std::vector<msgcat::TextLine>& text_lines, const SourceLine& line) {
  std::size_t last = line.record;
  for (const DdsKeyword& keyword : line.keywords) last = std::max(last, keyword.record);
  return msgcat::line_span(text_lines, text_line_of(last));
}

// Which of a keyword's parameters name what.
enum class Named : std::uint8_t { Nothing, Files, Fields, FieldThenFiles };

// The comparison is exact and relies on the lexer having upper-cased the keyword name. A keyword
// missing from the table gives no references.
Named named_by(std::string_view keyword) {
  struct Entry {
    std::string_view name;
    Named named;
  };
  // The size is written out and has to be raised with every row added, since too many initializers
  // do not compile.
  static constexpr std::array<Entry, 11> kTable{{
      {"ALIAS", Named::Fields},   {"CONCAT", Named::Fields}, {"FORMAT", Named::Files},
      {"JFILE", Named::Files},    {"JFLD", Named::Fields},   {"PFILE", Named::Files},
      {"REF", Named::Files},      {"REFACCPTH", Named::Files}, {"REFFLD", Named::FieldThenFiles},
      {"RENAME", Named::Fields},  {"SST", Named::Fields},
  }};
  for (const Entry& e : kTable)
    if (e.name == keyword) return e.named;
  return Named::Nothing;
}

struct NamedWord {
  std::string name;
  lsp::NameKind kind;
};

// Appends the names found in one parameter to out, in source order and including those in nested
// lists.
void collect_words(const KeywordParam& param, lsp::NameKind kind, std::vector<NamedWord>& out) {
  // Iterative walk: nesting can be as deep as a keyword text allows.
  std::vector<const KeywordParam*> pending{&param};
  while (!pending.empty()) {
    const KeywordParam* p = pending.back();
    pending.pop_back();
    if (p->kind == ParamKind::List) {
      // Items are pushed in reverse because the last one pushed is taken first: for (A B), B goes
      // on before A, and A comes off first.
      for (auto it = p->items.rbegin(); it != p->items.rend(); ++it) pending.push_back(&*it);
      continue;
    }
    if (p->kind != ParamKind::Word) continue;
    // A file is named by the part after its library (*LIBL/CUSTFILE names CUSTFILE).
    std::string_view name = p->text;
    // Only file names are cut at the slash; a word naming a field is kept whole.
    if (kind == lsp::NameKind::File)
      if (auto slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    // Special values such as *LIBL and numbers name nothing, and neither does a word with nothing
    // after its slash.
    if (name.empty() || name.front() == '*' || (name.front() >= '0' && name.front() <= '9')) continue;
    out.push_back(NamedWord{std::string(name), kind});
  }
}

// Folds ASCII letters only. The bytes of other UTF-8 characters pass through unchanged, so they
// must match exactly.
char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_name(std::string_view a, std::string_view b) {
  // The sizes must be compared first, because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

std::string folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = fold(c);
  return out;
}

// The field declarations by their folded name, each list in declaration order.
using FieldsByName = std::unordered_map<std::string, std::vector<std::uint32_t>>;

// Maps names to positions in declarations, so the index is valid only while that vector keeps its
// order. Positions are added in rising order, which puts the earliest declaration at the front of
// each list.
FieldsByName index_fields(const std::vector<lsp::Symbol>& declarations) {
  FieldsByName index;
  for (std::size_t i = 0; i < declarations.size(); ++i)
    if (declarations[i].kind == lsp::NameKind::Field)
      index[folded(declarations[i].name)].push_back(static_cast<std::uint32_t>(i));
  return index;
}

// The declaration a field reference names, by the rule of place_names: a field of the reference's
// own format, then one outside any format, then any field of that name.
std::optional<std::uint32_t> resolve_field(const std::vector<lsp::Symbol>& declarations, const FieldsByName& fields,
                                           const std::optional<std::string>& format, std::string_view name) {
  auto candidates = fields.find(folded(name));
  if (candidates == fields.end()) return std::nullopt;
  const std::vector<std::uint32_t>& same = candidates->second;
  // With CUSTNO declared in formats A and B, a reference under B gets B's field. One under a
  // format without CUSTNO gets a CUSTNO outside any format, or else A's, the first declared.
  if (format)
    for (std::uint32_t i : same)
      if (declarations[i].container && same_name(*declarations[i].container, *format)) return i;
  for (std::uint32_t i : same)
    if (!declarations[i].container) return i;
  // The list cannot be empty, since index_fields creates an entry only to add to it.
  return same.front();
}

} // namespace

std::string field_description(const SourceLine& line) {
  std::string text;
  if (line.reference) text += "R ";
  if (line.length) text += std::to_string(*line.length);
  if (line.data_type) support::append_utf8(text, *line.data_type);
  if (line.decimals) text += " " + std::to_string(*line.decimals);
  // Trimming handles the partial cases: a reference with nothing else leaves "R " and becomes "R",
  // and decimals alone lose their leading blank.
  return std::string(msgcat::trim(text));
}

NamePlaces place_names(std::span<const SourceLine> lines, const std::vector<msgcat::TextLine>& text_lines) {
  NamePlaces out;
  // The record format each reference stands under, parallel to out.references.
  std::vector<std::optional<std::string>> reference_formats;
  std::optional<std::string> current_format;
  // The declaration of the current record format, whose extent grows to its last specification.
  std::optional<std::size_t> format_declaration;
  const std::uint32_t last_text_line = static_cast<std::uint32_t>(std::min<std::size_t>(text_lines.size(), UINT32_MAX));

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    const std::uint32_t own_line = text_line_of(line.record);
    // The new R line ends the previous format before the step below could stretch that format's
    // extent over it.
    if (line.name_type == NameType::Record) format_declaration.reset();
    if (format_declaration) {
      // A record format covers its lines through the last record of each specification in it.
      msgcat::Span end = last_record_span(text_lines, line);
      // The declaration is looked up by index each time, as a pointer to it could dangle once
      // declarations grows. The extent is present because format_declaration is set only for
      // symbols created with one.
      lsp::Span& extent = *out.declarations[*format_declaration].extent;
      extent.end = end.end;
      extent.end_line = end.end_line;
      extent.end_column = end.end_column;
    }
    const std::uint32_t block_end =
        i + 1 < lines.size() ? static_cast<std::uint32_t>(std::min<std::size_t>(lines[i + 1].record, last_text_line))
                             : last_text_line;
    if (line.name && !line.name->empty()) {
      lsp::Span span = to_span(msgcat::token_span(text_lines, own_line, 19, *line.name));
      switch (line.name_type) {
      case NameType::Record: {
        msgcat::Span from = msgcat::line_span(text_lines, own_line), to = last_record_span(text_lines, line);
        lsp::Span extent{from.start, to.end, from.line, from.column, to.end_line, to.end_column};
        // Taken before the push, the size is the index the new declaration will have.
        format_declaration = out.declarations.size();
        out.declarations.push_back(
            lsp::Symbol{*line.name, "record format", std::nullopt, 0, span, lsp::NameKind::RecordFormat, std::nullopt, extent});
        current_format = *line.name;
        break;
      }
      // A line without a name type declares a field. Before the first R line current_format is
      // empty, so the field has no container and can serve as a fallback for references under any
      // format.
      case NameType::None:
        out.declarations.push_back(
            lsp::Symbol{*line.name, field_description(line), current_format, 0, span, lsp::NameKind::Field});
        break;
      case NameType::Key:
      case NameType::Select:
      case NameType::Omit:
        out.references.push_back(lsp::Reference{std::nullopt, *line.name, 0, span, lsp::NameKind::Field});
        // Every push to out.references needs a matching push here, because the second pass reads
        // both lists with one index.
        reference_formats.push_back(current_format);
        break;
      // These lines add nothing for their own name, but their keywords are still read below, as
      // with JFLD on a join line.
      case NameType::Join:
      case NameType::Help: break;
      }
    }
    for (const DdsKeyword& keyword : line.keywords) {
      Named named = named_by(keyword.name);
      if (named == Named::Nothing) continue;
      std::vector<NamedWord> words;
      for (std::size_t p = 0; p < keyword.params.size(); ++p) {
        // For REFFLD the first parameter names a field and the later ones files: REFFLD(CUSTNO
        // LIB/CUSTFILE) gives the field CUSTNO and the file CUSTFILE.
        lsp::NameKind kind = named == Named::Fields || (named == Named::FieldThenFiles && p == 0) ? lsp::NameKind::Field
                                                                                                : lsp::NameKind::File;
        collect_words(keyword.params[p], kind, words);
      }
      for (const NamedWord& word : words) {
        // Parameters carry no place of their own, so the word is looked for in the text, from
        // position 45 of the keyword's record to the end of the block. The limit keeps the search
        // out of the next specification, and a word that is not found gives no reference.
        msgcat::TextCursor cursor{&text_lines, text_line_of(keyword.record), 45, block_end};
        auto found = cursor.find_next(word.name);
        if (!found) continue;
        out.references.push_back(lsp::Reference{std::nullopt, word.name, 0, to_span(*found), word.kind});
        reference_formats.push_back(current_format);
      }
    }
  }

  // The index can be built only now, when declarations is complete and its positions are final.
  const FieldsByName fields = index_fields(out.declarations);
  for (std::size_t r = 0; r < out.references.size(); ++r) {
    lsp::Reference& ref = out.references[r];
    if (ref.kind != lsp::NameKind::Field) continue;
    ref.target = resolve_field(out.declarations, fields, reference_formats[r], ref.name);
  }
  return out;
}

} // namespace dds
