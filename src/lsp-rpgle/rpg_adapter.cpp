/*
 * Converts the RPG front end's analysis into the generic server's records and supplies the fetch
 * callback by which that front end reaches the server's include lookup. adapt takes the program by
 * value and moves its strings out list by list, keeping each list's order because records refer to
 * one another by index. It also builds the RpgView, a reduced copy of declarations, calculations
 * and procedures that folding and completion read later.
 */
#include "lsp-rpgle/rpg_adapter.hpp"

#include <memory>
#include <utility>

#include "lsp-rpgle/rpg_view.hpp"

namespace lsprpgle {

namespace {

lsp::Span span_of(const msgcat::Span& s) {
  return lsp::Span{s.start, s.end, s.line, s.column, s.end_line, s.end_column};
}

// A definition with its nested subfields or parameters, copied on a work list: nesting has no
// bound here beyond the parser's.
DeclNode decl_node(const rpg::Definition& definition) {
  DeclNode root;
  std::vector<std::pair<const rpg::Definition*, DeclNode*>> work{{&definition, &root}};
  while (!work.empty()) {
    // The two pointers are copied out because pop_back destroys the entry they came from.
    auto [from, to] = work.back();
    work.pop_back();
    to->line = from->line;
    // Sized once before any pointer into it is taken.
    to->members.resize(from->children.size());
    // Each child is paired with the slot of the same index, so members keep their order although
    // the work list takes the last one first.
    for (std::size_t i = 0; i < from->children.size(); ++i) work.emplace_back(&from->children[i], &to->members[i]);
  }
  return root;
}

std::vector<DeclNode> decl_nodes(const std::vector<rpg::Definition>& definitions) {
  std::vector<DeclNode> out;
  out.reserve(definitions.size());
  for (const rpg::Definition& d : definitions) out.push_back(decl_node(d));
  return out;
}

// The order of the statements must be kept: rpg_blocks pairs opening and closing codes with a
// stack as it walks this list.
std::vector<CalcLine> calc_lines(const std::vector<rpg::Statement>& statements) {
  std::vector<CalcLine> out;
  out.reserve(statements.size());
  for (const rpg::Statement& s : statements) out.push_back(CalcLine{s.opcode, s.line});
  return out;
}

} // namespace

lsp::FrontEndResult adapt(rpg::AnalyzedProgram program) {
  lsp::FrontEndResult result;
  // Source 0 is the document itself and gets no URI; the others keep the one their text came
  // under. The block collector also depends on this numbering, as it drops lines whose source is
  // not 0.
  for (std::size_t k = 0; k < program.sources.size(); ++k) {
    rpg::Document& source = program.sources[k];
    result.sources.push_back(lsp::Source{std::move(source.text), std::move(source.at),
                                         k == 0 ? std::nullopt : std::move(source.uri)});
  }
  for (rpg::IncludeLink& link : program.includes)
    result.includes.push_back(lsp::IncludeStatement{link.included, std::move(link.directive), std::move(link.target),
                                                    link.source, span_of(link.span)});
  // Symbols keep the front end's order, so reference targets and parents stay valid; a
  // definition's container is the procedure it stands in, its parent the structure, prototype or
  // enumeration it is a member of.
  for (rpg::Symbol& symbol : program.symbols) {
    std::optional<lsp::Span> extent;
    if (symbol.extent) extent = span_of(*symbol.extent);
    // The kind is converted by its number alone, so rpg's enumeration and lsp::NameKind must keep
    // the same values in the same order.
    result.symbols.push_back(lsp::Symbol{std::move(symbol.name), std::move(symbol.detail), std::move(symbol.scope),
                                         symbol.source, span_of(symbol.span), static_cast<lsp::NameKind>(symbol.kind),
                                         symbol.parent, extent});
  }
  // Has to run after the symbols are filled, because a resolved reference takes its kind from
  // result.symbols at the target index. An unresolved one counts as a variable.
  for (rpg::SymbolRef& ref : program.refs) {
    lsp::NameKind kind = ref.target ? result.symbols[*ref.target].kind : lsp::NameKind::Variable;
    result.references.push_back(lsp::Reference{ref.target, std::move(ref.name), ref.source, span_of(ref.span), kind});
  }
  for (rpg::RpgDiagnostic& d : program.diagnostics)
    result.messages.push_back(lsp::AnalysisMessage{std::move(d.at), d.line, d.column, 0, 0, d.severity, std::move(d.id),
                                                   std::move(d.text), std::move(d.help)});
  auto view = std::make_shared<RpgView>();
  // The moves above emptied other lists of the analysis; the definitions, statements and
  // procedures read from here on are still whole.
  view->declarations = decl_nodes(program.program.definitions);
  view->calculations = calc_lines(program.program.statements);
  view->procedures.reserve(program.program.procedures.size());
  for (const rpg::Procedure& p : program.program.procedures) {
    ProcView proc{p.name, std::nullopt, decl_nodes(p.definitions), calc_lines(p.statements), p.begin_line, p.end_line};
    if (p.interface) proc.interface = decl_node(*p.interface);
    view->procedures.push_back(std::move(proc));
  }
  // Line numbers in the view are indexes from 1 into this map: line n is found at element n - 1,
  // so no entry may be dropped or reordered.
  view->line_map.reserve(program.line_map.size());
  for (const rpg::LinePlace& place : program.line_map) view->line_map.push_back(LinePlace{place.source, place.line});
  result.data = std::move(view);
  return result;
}

// The callback holds the resolver by reference and must not be called after the resolver is gone.
// A lookup that finds nothing is passed on as none.
rpg::FetchCallback fetch_through(lsp::IncludeResolver& resolver) {
  return [&resolver](const lsp::IncludeRequest& request) -> std::optional<rpg::Document> {
    std::optional<lsp::ResolvedInclude> found = resolver.resolve(request);
    if (!found) return std::nullopt;
    return rpg::Document{std::move(found->text), std::move(found->at), std::move(found->uri)};
  };
}

} // namespace lsprpgle
