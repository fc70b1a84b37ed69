// The walk that records the names of a program: definitions from files, definitions, input
// fields, calculations and procedures; uses from expressions, keywords, factors, records and
// compile-time blocks. Expressions are walked from a work list, so operator chains of any length
// take no stack.
#include "rpg/analysis/symbols.hpp"

#include <algorithm>
#include <unordered_map>

#include "support/ascii.hpp"

namespace rpg {

namespace {

const char* label_of(DefKind kind) {
  switch (kind) {
  case DefKind::Standalone: return "S";
  case DefKind::Constant: return "C";
  case DefKind::DataStructure: return "DS";
  case DefKind::Subfield: return "subfield";
  case DefKind::Prototype: return "PR";
  case DefKind::Interface: return "PI";
  case DefKind::Parameter: return "parameter";
  case DefKind::Enumeration: return "ENUM";
  }
  return "S";
}

DefinitionKind definition_kind(DefKind kind) {
  switch (kind) {
  case DefKind::Standalone: return DefinitionKind::Variable;
  case DefKind::Constant:
  case DefKind::Enumeration: return DefinitionKind::Constant;
  case DefKind::DataStructure: return DefinitionKind::DataStructure;
  case DefKind::Subfield: return DefinitionKind::Subfield;
  case DefKind::Prototype: return DefinitionKind::Prototype;
  case DefKind::Parameter:
  case DefKind::Interface: return DefinitionKind::Parameter;
  }
  return DefinitionKind::Variable;
}

// A single name: the first expression is a Name without path.
const Expr* single_name(const std::vector<Expr>& operand) {
  if (operand.empty() || operand.front().kind != ExprKind::Name || !operand.front().path.empty()) return nullptr;
  return &operand.front();
}

class Collector {
public:
  explicit Collector(const SymbolPlaces& places) : places_(places) {
    placers_.reserve(places.source_lines.size());
    for (const auto& lines : places.source_lines) placers_.emplace_back(lines);
    // Programs define about a name every other line and use about one a line; reserving for that
    // keeps both lists from being moved as they grow.
    out_.symbols.reserve(places.lines.size() / 2 + 1);
    out_.refs.reserve(places.lines.size() + 1);
  }

  CollectedSymbols run(const Program& program) {
    for (const Keyword& k : program.control) keyword_arguments(k);
    for (const FileSpec& f : program.files) file(f);
    for (const Definition& d : program.definitions) definition(d, nullptr);
    for (const InputRecord& r : program.inputs) input(r);
    for (const Statement& s : program.statements) calculation(s);
    for (const OutputRecord& r : program.outputs) output(r);
    for (const Procedure& p : program.procedures) procedure(p);
    for (const CompileTimeBlock& b : program.compile_time) add_reference(b.name, ReferenceRole::Use, b.line, b.column);
    return std::move(out_);
  }

private:
  std::optional<std::pair<std::uint32_t, msgcat::Span>> place(std::string_view name, std::uint32_t line,
                                                                std::uint32_t column) {
    if (name.empty() || name.front() == '*' || line == 0 || line > places_.lines.size()) return std::nullopt;
    const LinePlace& at = places_.lines[line - 1];
    if (at.source >= places_.source_lines.size()) return std::nullopt;
    return std::pair{at.source, placers_[at.source].token_span(at.line, column, name)};
  }

  // The index of the symbol added, when the name could be placed.
  std::optional<std::uint32_t> add_definition(std::string_view name, DefinitionKind kind, std::uint32_t line,
                                              std::uint32_t column, std::string detail,
                                              std::optional<std::uint32_t> parent = std::nullopt) {
    auto at = place(name, line, column);
    if (!at) return std::nullopt;
    auto index = static_cast<std::uint32_t>(out_.symbols.size());
    // Constructed in place: a Symbol is three strings to move.
    out_.symbols.emplace_back(support::ascii_upper(name), std::move(detail), scope_, at->first, at->second, kind, parent);
    return index;
  }

  // Whole lines first..last of one source, when both logical lines lie in the same one.
  std::optional<msgcat::Span> lines_extent(std::uint32_t first, std::uint32_t last) const {
    if (first == 0 || first > places_.lines.size() || last < first || last > places_.lines.size()) return std::nullopt;
    const LinePlace& begin = places_.lines[first - 1];
    const LinePlace& end = places_.lines[last - 1];
    if (begin.source != end.source || begin.source >= places_.source_lines.size() || end.line < begin.line)
      return std::nullopt;
    const auto& lines = places_.source_lines[begin.source];
    msgcat::Span from = msgcat::line_span(lines, begin.line), to = msgcat::line_span(lines, end.line);
    return msgcat::Span{from.start, to.end, from.line, from.column, to.end_line, to.end_column};
  }

  void add_reference(std::string_view name, ReferenceRole role, std::uint32_t line, std::uint32_t column) {
    if (!name.empty() && name.front() == '%') return;
    auto at = place(name, line, column);
    if (!at) return;
    out_.refs.emplace_back(std::nullopt, support::ascii_upper(name), at->first, at->second, role);
  }

  // One expression tree, in the order a recursive walk would take, from a work list.
  void expression(const Expr* root, ReferenceRole role) {
    std::vector<Task>& work = work_;
    work.clear();
    if (root) work.push_back({root, nullptr, nullptr, role});
    while (!work.empty()) {
      Task task = work.back();
      work.pop_back();
      if (task.qualified) {
        add_reference(*task.step, ReferenceRole::Qualifier, task.qualified->line, task.qualified->column);
        continue;
      }
      const Expr& e = *task.expr;
      std::size_t mark = work.size();
      auto later = [&](const Expr* child) {
        if (child) work.push_back({child, nullptr, nullptr, ReferenceRole::Use});
      };
      switch (e.kind) {
      case ExprKind::Name:
        add_reference(e.text, task.role, e.line, e.column);
        for (const PathStep& step : e.path) {
          if (step.is_index) {
            for (const Expr& arg : step.args) later(&arg);
          } else {
            work.push_back({nullptr, &e, &step.name, ReferenceRole::Qualifier});
          }
        }
        break;
      case ExprKind::Special: later(e.index()); break;
      case ExprKind::BuiltIn:
      case ExprKind::List:
        for (const Expr& item : e.items) later(&item);
        break;
      case ExprKind::Unary: later(e.operand()); break;
      case ExprKind::Binary:
      case ExprKind::Assign:
        later(e.child(0));
        later(e.child(1));
        break;
      case ExprKind::Literal:
      case ExprKind::Figurative:
      case ExprKind::Omitted: break;
      }
      // Children were pushed in order; the stack must give the first one first.
      std::reverse(work.begin() + static_cast<std::ptrdiff_t>(mark), work.end());
    }
  }

  void expressions(const std::vector<Expr>& list, ReferenceRole role) {
    for (const Expr& e : list) expression(&e, role);
  }

  void keyword_arguments(const Keyword& keyword) {
    for (const KeywordArg& arg : keyword.args)
      if (arg.expr) expression(&*arg.expr, ReferenceRole::Use);
  }

  void file(const FileSpec& f) {
    std::string detail = "file";
    if (f.columns) detail += " " + f.columns->device;
    add_definition(f.name, DefinitionKind::File, f.name_line ? f.name_line : f.line,
                   f.name_line ? f.name_column : f.column, std::move(detail));
    for (const Keyword& k : f.keywords) keyword_arguments(k);
  }

  // A definition and its members; `parent` is the enclosing definition's upper-cased name and
  // `owner` its symbol. `as` overrides the kind (the values of an enumeration are constants).
  std::optional<std::uint32_t> definition(const Definition& d, const std::string* parent,
                                          std::optional<std::uint32_t> owner = std::nullopt,
                                          std::optional<DefKind> as = std::nullopt) {
    DefKind kind = as.value_or(d.kind);
    std::string detail;
    // Sized once: a subfield's "subfield CHAR of NAME" would otherwise grow twice.
    detail.reserve(std::char_traits<char>::length(label_of(kind)) + 1 +
                   (d.columns ? d.columns->to.size() + d.columns->type.size() + d.columns->decimals.size()
                              : d.keywords.empty() ? 0 : d.keywords.front().name.size()) +
                   (parent ? parent->size() + 4 : 0));
    detail = label_of(kind);
    if (d.columns) {
      const DefinitionColumns& c = *d.columns;
      if (!c.to.empty() || !c.type.empty() || !c.decimals.empty()) detail.append(" ").append(c.to).append(c.type).append(c.decimals);
    } else if (!d.keywords.empty()) {
      detail.append(" ").append(d.keywords.front().name);
    }
    if (parent && !parent->empty()) detail.append(" of ").append(*parent); // a fixed-form interface may be unnamed
    // An interface gives no name of its own (its parameters do); a nested structure's template
    // has a name written nowhere in the source.
    std::optional<std::uint32_t> self;
    if (kind != DefKind::Interface && !d.nested_template)
      self = add_definition(d.name, definition_kind(kind), d.name_line ? d.name_line : d.line,
                            d.name_line ? d.name_column : d.column, std::move(detail), owner);
    for (const Keyword& k : d.keywords) keyword_arguments(k);
    if (d.value) expression(&*d.value, ReferenceRole::ConstantValue);
    if (self) adopt_nested_members(d, *self);
    if (d.children.empty()) return self;
    std::string own = support::ascii_upper(d.name);
    std::vector<std::uint32_t> members;
    for (const Definition& child : d.children) {
      std::optional<std::uint32_t> member =
          definition(child, &own, self, kind == DefKind::Enumeration ? std::optional(DefKind::Constant) : std::nullopt);
      if (member && d.nested_template) members.push_back(*member);
    }
    // A nested structure's members wait for the subfield that stands for it in the outer one.
    if (!members.empty()) nested_members_[d.name] = std::move(members);
    return self;
  }

  // A subfield LIKEDS a nested structure's template takes that structure's members.
  void adopt_nested_members(const Definition& d, std::uint32_t self) {
    if (nested_members_.empty() || d.kind != DefKind::Subfield) return;
    for (const Keyword& k : d.keywords) {
      if (k.name != "LIKEDS" || k.args.size() != 1 || !k.args.front().expr) continue;
      auto waiting = nested_members_.find(k.args.front().expr->text);
      if (waiting == nested_members_.end()) continue;
      for (std::uint32_t member : waiting->second) out_.symbols[member].parent = self;
      nested_members_.erase(waiting);
      return;
    }
  }

  void input(const InputRecord& r) {
    add_reference(r.name, ReferenceRole::Record, r.line, r.column);
    for (const InputField& f : r.fields) {
      if (r.external) add_reference(f.name, ReferenceRole::Field, f.line, f.column);
      else add_definition(f.name, DefinitionKind::InputField, f.line, f.column, "input field");
    }
  }

  static bool output_word(std::string_view name) {
    return name.empty() || name == "UDAY" || name == "UDATE" || name == "UYEAR" || name == "UMONTH" ||
           support::ascii_upper(name).starts_with("PAGE");
  }

  void output(const OutputRecord& r) {
    add_reference(r.name, ReferenceRole::Record, r.line, r.column);
    if (!r.except.empty()) add_reference(r.except, ReferenceRole::Tag, r.line, r.column);
    for (const OutputField& f : r.fields) {
      if (!output_word(support::ascii_upper(f.field))) add_reference(f.field, ReferenceRole::Field, f.line, f.column);
      if (f.constant) expression(&*f.constant, ReferenceRole::Use);
    }
  }

  // The result field, or in its place the field it defines with a result length.
  void result_field(const Statement& s) {
    if (s.len.empty()) {
      expressions(s.result, ReferenceRole::Use);
      return;
    }
    if (const Expr* name = single_name(s.result))
      add_definition(name->text, DefinitionKind::Variable, name->line, name->column, s.len + s.decimals);
  }

  void calculation(const Statement& s) {
    std::string op = support::ascii_upper(s.opcode);
    std::string_view prefix = std::string_view(op).substr(0, 3);
    auto defines = [&](DefinitionKind kind, std::string detail) {
      if (const Expr* name = single_name(s.factor1)) add_definition(name->text, kind, name->line, name->column, detail);
    };
    if (op == "TAG" || op == "BEGSR" || op == "KLIST" || op == "PLIST") {
      if (op == "TAG") defines(DefinitionKind::Tag, "tag");
      else if (op == "BEGSR") defines(DefinitionKind::Subroutine, "subroutine");
      else defines(DefinitionKind::List, op == "KLIST" ? "klist" : "plist");
      expressions(s.factor2, ReferenceRole::Use);
      result_field(s);
    } else if (op == "EXSR" || op == "GOTO") {
      expressions(s.factor1, ReferenceRole::Use);
      expressions(s.factor2, op == "EXSR" ? ReferenceRole::Subroutine : ReferenceRole::Tag);
      result_field(s);
    } else if (prefix == "CAS" || prefix == "CAB") {
      expressions(s.factor1, ReferenceRole::Use);
      expressions(s.factor2, ReferenceRole::Use);
      expressions(s.result, prefix == "CAS" ? ReferenceRole::Subroutine : ReferenceRole::Tag);
    } else if (op == "DEFINE") {
      expressions(s.factor1, ReferenceRole::Use);
      expressions(s.factor2, ReferenceRole::Use);
      if (const Expr* name = single_name(s.result))
        add_definition(name->text, DefinitionKind::Variable, name->line, name->column, "defined like");
    } else {
      expressions(s.factor1, ReferenceRole::Use);
      expressions(s.factor2, ReferenceRole::Use);
      result_field(s);
    }
    if (s.extended) expression(&*s.extended, ReferenceRole::Use);
    for (const Clause& c : s.clauses) expression(&c.expr, ReferenceRole::Use);
  }

  void procedure(const Procedure& p) {
    std::optional<std::uint32_t> self = add_definition(p.name, DefinitionKind::Procedure,
                                                       p.name_line ? p.name_line : p.begin_line,
                                                       p.name_line ? p.name_column : p.begin_column, "procedure");
    // Its lines and the one its name is written on (a long name's first piece stands before the
    // P B line; a free-form name may stand after DCL-PROC, even after the last line).
    std::uint32_t named = p.name_line ? p.name_line : p.begin_line;
    std::uint32_t first = std::min(named, p.begin_line);
    std::uint32_t last = std::max(named, p.end_line ? p.end_line : p.begin_line);
    if (auto extent = self ? lines_extent(first, last) : std::nullopt;
        extent && places_.lines[first - 1].source == out_.symbols[*self].source)
      out_.symbols[*self].extent = extent;
    scope_ = support::ascii_upper(p.name);
    for (const Keyword& k : p.keywords) keyword_arguments(k);
    if (p.interface) definition(*p.interface, nullptr);
    for (const FileSpec& f : p.files) file(f);
    for (const Definition& d : p.definitions) definition(d, nullptr);
    for (const Statement& s : p.statements) calculation(s);
    scope_.reset();
  }

  // One step of the expression walk.
  struct Task {
    const Expr* expr;        // an expression to walk, or
    const Expr* qualified;   // the name whose qualifier step this is
    const std::string* step; // that step's name
    ReferenceRole role;
  };

  const SymbolPlaces& places_;
  std::vector<msgcat::TokenPlacer> placers_; // one per source
  std::vector<Task> work_;                   // the expression walk's list, kept for its capacity
  std::optional<std::string> scope_;
  // The member symbols of nested structures' templates, by template name, until the subfield that
  // stands for the structure is met.
  std::unordered_map<std::string, std::vector<std::uint32_t>> nested_members_;
  CollectedSymbols out_;
};

} // namespace

CollectedSymbols collect_symbols(const Program& program, const SymbolPlaces& places) {
  CollectedSymbols collected = Collector(places).run(program);
  sort_symbols(collected);
  resolve_references(collected, program, places);
  return collected;
}

} // namespace rpg
