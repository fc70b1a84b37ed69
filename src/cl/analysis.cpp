#include "cl/analysis.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>

#include "cl/statement_parser.hpp"
#include "cl/symbols.hpp"
#include "cl/value_readers.hpp"
#include "cmd-lex/lines.hpp"
#include "cmd-lex/statement.hpp"
#include "msgcat/system_messages.hpp"
#include "msgcat/text_chars.hpp"
#include "msgcat/text_lines.hpp"
#include "support/utf8.hpp"

namespace cl {

namespace {

struct Diagnostic {
  std::string id;
  std::string text;
  std::uint64_t line = 0;
};

// The problems found so far, with a quick test for "this identifier on this line already".
class Diagnostics {
public:
  void report(std::string_view id, std::string text, std::uint64_t line) {
    seen_.insert(key(id, line));
    list_.push_back(Diagnostic{std::string(id), std::move(text), line});
  }
  void report_once_per_line(std::string_view id, std::string text, std::uint64_t line) {
    if (!seen_.contains(key(id, line))) report(id, std::move(text), line);
  }
  std::vector<Diagnostic> take_sorted() {
    std::stable_sort(list_.begin(), list_.end(), [](const Diagnostic& a, const Diagnostic& b) {
      return a.line != b.line ? a.line < b.line : a.id < b.id;
    });
    return std::move(list_);
  }

private:
  static std::string key(std::string_view id, std::uint64_t line) {
    std::string k(id);
    k += '\0';
    k += std::to_string(line);
    return k;
  }
  std::vector<Diagnostic> list_;
  std::unordered_set<std::string> seen_;
};

constexpr std::uint32_t kMaxCharLength = 32767;

// The effective length and decimal positions of a DCL, and whether they are in range.
struct Declared {
  std::uint32_t length = 0;
  std::uint8_t decimals = 0;
  std::optional<std::string> problem;
};

Declared declared_size(const stmt::Dcl& dcl) {
  Declared d;
  switch (dcl.type) {
  case ClType::Char:
    d.length = dcl.length.value_or(32);
    if (dcl.length && (*dcl.length < 1 || *dcl.length > kMaxCharLength))
      d.problem = "&" + dcl.name + ": a *CHAR variable is 1 to 32767 long";
    break;
  case ClType::Dec:
    // LEN(n) alone means n digits and no decimal positions; only a DCL without LEN is (15 5).
    d.length = dcl.length.value_or(15);
    d.decimals = dcl.decimals.value_or(dcl.length ? 0 : 5);
    if (d.length > 15 || d.decimals > d.length || d.decimals > 9)
      d.problem = "&" + dcl.name + ": a *DEC variable has up to 15 digits and 9 positions";
    break;
  case ClType::Lgl: d.length = 1; break;
  case ClType::Int:
  case ClType::Uint: d.length = dcl.length.value_or(4); break;
  case ClType::Ptr: d.length = 16; break;
  }
  return d;
}

// The names that declarations read only on the host may supply: the fields of the DCLF files and
// the variables of INCLUDE members. Neither the files nor the members are read without the host,
// so a variable that may be one of their names is not reported as undeclared. A file declared
// without an open identifier may give any name (its indicators &IN01 to &IN99 among them), one
// with OPNID(F1) only names that begin with F1_; a member may declare any name.
class UnreadNames {
public:
  void add(const stmt::Dclf& file) {
    if (!file.open_id || *file.open_id == "*NONE") any_ = true;
    else prefixes_.push_back(*file.open_id + "_");
  }
  void add_member() { any_ = true; }
  bool may_supply(std::string_view name) const {
    return any_ || std::any_of(prefixes_.begin(), prefixes_.end(),
                               [&](const std::string& p) { return name.size() > p.size() && name.starts_with(p); });
  }

private:
  bool any_ = false;
  std::vector<std::string> prefixes_;
};

// The member of INCLUDE SRCMBR(member) SRCFILE(file) as its not-found message names it; the file
// is the one the compile names (*INCFILE) unless the statement names one.
std::string include_not_found(const CommandRecord& include) {
  auto words = [](std::optional<Values> values, std::string_view absent) {
    return values && !values->empty() ? cmdlex::cmd_render_tokens(*values) : std::string(absent);
  };
  return "member " + words(find_parameter(include.rest, "SRCMBR", 0), "*NONE") + " of file " +
         words(find_parameter(include.rest, "SRCFILE", 1), "*INCFILE") + " was not found";
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The command of the statement when it is the command named: one the program's checks read only
// by its name (COPYRIGHT, INCLUDE).
const CommandRecord* command_named(const ClStatementKind& kind, std::string_view name) {
  const auto* other = std::get_if<stmt::OtherCommand>(&kind);
  return other && other->command.name == name ? &other->command : nullptr;
}

// Statements that neither declare a variable nor end the declarations: ENDPGM, MONMSG (a
// program-level one stands among the declarations) and the declarations of the program's options
// and copyright. INCLUDE, whose member may hold declarations of its own, leaves them open too.
bool leaves_declarations_open(const ClStatementKind& kind) {
  return std::holds_alternative<stmt::EndPgm>(kind) || std::holds_alternative<stmt::DclPrcOpt>(kind) ||
         std::holds_alternative<stmt::MonMsg>(kind) || command_named(kind, "COPYRIGHT");
}

// Step through the statement list once: labels, PGM, declarations and subroutines.
void check_statements(const std::vector<ClStatement>& statements, ClTables& tables, UnreadNames& unread,
                      Diagnostics& diagnostics) {
  bool declarations_ended = false;
  for (const ClStatement& s : statements) {
    if (s.label && !tables.labels.insert(*s.label).second)
      diagnostics.report("CPD0735", "label " + *s.label + " is defined twice", s.line);

    if (const auto* pgm = std::get_if<stmt::Pgm>(&s.kind)) {
      if (s.index != 1) diagnostics.report("CPD0760", "PGM must be the first statement", s.line);
      tables.parameters = pgm->parameters;
    } else if (const CommandRecord* include = command_named(s.kind, "INCLUDE")) {
      // Its member is not read without the host: reported once here, its names left unchecked.
      diagnostics.report("CPD0744", include_not_found(*include), s.line);
      unread.add_member();
    } else if (leaves_declarations_open(s.kind)) {
      // neither declarations nor commands
    } else if (const auto* dcl = std::get_if<stmt::Dcl>(&s.kind)) {
      if (declarations_ended)
        diagnostics.report("CPD0756", "declarations come before the first command", s.line);
      Declared size = declared_size(*dcl);
      if (size.problem) diagnostics.report("CPD0744", std::move(*size.problem), s.line);
      Variable v{size.length, contains(tables.parameters, dcl->name), dcl->type, size.decimals};
      auto [it, inserted] = tables.variables.insert_or_assign(dcl->name, v);
      if (!inserted) diagnostics.report("CPD0728", "&" + dcl->name + " is declared twice", s.line);
    } else if (const auto* dclf = std::get_if<stmt::Dclf>(&s.kind)) {
      if (declarations_ended)
        diagnostics.report("CPD0756", "declarations come before the first command", s.line);
      diagnostics.report("CPD0744", "file " + dclf->file.library + "/" + dclf->file.name + " was not found", s.line);
      unread.add(*dclf);
    } else if (const auto* subr = std::get_if<stmt::Subr>(&s.kind)) {
      if (!tables.subroutines.insert(subr->name).second)
        diagnostics.report("CPD0795", "subroutine " + subr->name + " is defined twice", s.line);
      declarations_ended = true;
    } else {
      declarations_ended = true;
    }
  }

  for (const std::string& name : tables.parameters) {
    if (auto it = tables.variables.find(name); it != tables.variables.end())
      it->second.parameter = true;
    else
      diagnostics.report("CPD0727", "parameter &" + name + " is not declared", 1);
  }
}

const ClStatement* nested_of(const ClStatement& s) {
  const Nested* n = nullptr;
  if (const auto* x = std::get_if<stmt::If>(&s.kind)) n = &x->then;
  if (const auto* x = std::get_if<stmt::When>(&s.kind)) n = &x->then;
  if (const auto* x = std::get_if<stmt::Else>(&s.kind)) n = &x->command;
  if (const auto* x = std::get_if<stmt::Otherwise>(&s.kind)) n = &x->command;
  if (const auto* x = std::get_if<stmt::MonMsg>(&s.kind)) n = &x->exec;
  return n && *n ? &***n : nullptr;
}

// GOTO and CALLSUBR, nested ones included, name a label or subroutine that exists.
void check_targets(const std::vector<ClStatement>& statements, const ClTables& tables, Diagnostics& diagnostics) {
  for (const ClStatement& top : statements)
    for (const ClStatement* s = &top; s; s = nested_of(*s)) {
      if (const auto* g = std::get_if<stmt::Goto>(&s->kind); g && !tables.labels.contains(g->label))
        diagnostics.report_once_per_line("CPD0735", "label " + g->label + " is not defined", s->line);
      if (const auto* c = std::get_if<stmt::CallSubr>(&s->kind); c && !tables.subroutines.contains(c->name))
        diagnostics.report_once_per_line("CPD0795", "subroutine " + c->name + " is not defined", s->line);
    }
}

// The words of a message of the tokenizer or the line joiner: its own text, else the catalogue's.
std::string message_text(const cmdlex::CmdMessage& m) { return cmdlex::cmd_catalogue_texts(m, m.text).text; }

// The 1-based column of the line's first character that is not white space; 0 when there is
// none, the line does not exist, or the column would not fit the message.
std::uint16_t first_column(const std::vector<msgcat::TextLine>& lines, std::uint64_t line) {
  if (line == 0 || line > lines.size()) return 0;
  std::string_view text = lines[line - 1].text;
  std::size_t pos = 0;
  for (std::uint32_t column = 1; pos < text.size() && column <= UINT16_MAX; ++column)
    if (!msgcat::is_white_space(support::next_utf8_char(text, pos))) return static_cast<std::uint16_t>(column);
  return 0;
}

} // namespace

Analysis analyze(std::string_view text, const lsp::At& at) {
  Analysis out;
  out.sources.push_back(lsp::Source{std::string(text), at, std::nullopt});
  Diagnostics diagnostics;

  std::vector<std::string_view> records = cmdlex::cmd_split_records(text);
  cmdlex::JoinedLines joined = cmdlex::cmd_join_lines(records);
  for (const cmdlex::JoinDiagnostic& d : joined.diagnostics)
    diagnostics.report(d.message.msgid, message_text(d.message), d.record);

  std::vector<StatementLines> statement_lines;
  std::uint64_t index = 0;
  for (const cmdlex::LogicalLine& logical : joined.lines) {
    ++index;
    // A statement that a comment never closed has lost its end: the comment's message says it.
    // Asked only of a statement that fails.
    auto cut = [&] { return cmdlex::cmd_cut_by_comment(joined, logical); };
    auto head = cmdlex::cmd_parse_line(logical.text, cmdlex::Dialect::Cl);
    if (!head) {
      if (!cut())
        for (const cmdlex::CmdMessage& m : head.error().messages)
          diagnostics.report(m.msgid, message_text(m), logical.first);
      continue;
    }
    auto statement = parse_statement(*head, index, logical.first, logical.text);
    if (!statement) {
      if (!cut()) diagnostics.report("CPD0744", std::move(statement.error()), logical.first);
      continue;
    }
    out.program.statements.push_back(std::move(*statement));
    statement_lines.push_back(StatementLines{logical.first, logical.last});
  }

  ClTables& tables = out.program.tables;
  UnreadNames unread;
  check_statements(out.program.statements, tables, unread, diagnostics);

  std::vector<msgcat::TextLine> lines = msgcat::split_lines(text);
  SymbolsAndReferences names = build_symbols(lines, out.program.statements, statement_lines, tables);
  out.symbols = std::move(names.symbols);
  out.references = std::move(names.references);

  for (const lsp::Reference& r : out.references)
    if (r.kind == lsp::NameKind::Variable && !tables.variables.contains(r.name) && !unread.may_supply(r.name))
      diagnostics.report_once_per_line("CPD0727", "&" + r.name + " is not declared", r.span.start_line);

  check_targets(out.program.statements, tables, diagnostics);

  std::vector<Diagnostic> found = diagnostics.take_sorted();
  if (found.empty()) return out;
  const msgcat::MessageCatalog& catalogue = msgcat::system_messages();
  out.messages.reserve(found.size());
  for (Diagnostic& d : found) {
    std::string help;
    if (!catalogue.empty())
      if (const msgcat::CatalogEntry* entry = catalogue.find(d.id)) help = entry->help;
    out.messages.push_back(lsp::AnalysisMessage{
        .at = at,
        .line = d.line > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(d.line),
        .column = first_column(lines, d.line),
        .end_line = 0,
        .end_column = 0,
        .severity = 30,
        .id = std::move(d.id),
        .text = std::move(d.text),
        .help = std::move(help),
    });
  }
  return out;
}

} // namespace cl
