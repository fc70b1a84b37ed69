#include "lsp-rpgle/rpg_adapter.hpp"

#include <memory>

#include "lsp-rpgle/rpg_view.hpp"

namespace lsprpgle {

namespace {

lsp::Span span_of(const msgcat::Span& s) {
  return lsp::Span{s.start, s.end, s.line, s.column, s.end_line, s.end_column};
}

} // namespace

lsp::FrontEndResult adapt(rpg::AnalyzedProgram program) {
  lsp::FrontEndResult result;
  for (std::size_t k = 0; k < program.sources.size(); ++k) {
    rpg::Document& source = program.sources[k];
    result.sources.push_back(lsp::Source{std::move(source.text), std::move(source.at),
                                         k == 0 ? std::nullopt : std::move(source.uri)});
  }
  for (rpg::IncludeLink& link : program.includes)
    result.includes.push_back(lsp::IncludeStatement{link.included, std::move(link.directive), std::move(link.target),
                                                    link.source, span_of(link.span)});
  // Symbols keep the front end's order, so reference targets stay valid; a definition's container
  // is the procedure it stands in.
  for (rpg::Symbol& symbol : program.symbols)
    result.symbols.push_back(lsp::Symbol{std::move(symbol.name), std::move(symbol.detail), std::move(symbol.scope),
                                         symbol.source, span_of(symbol.span),
                                         static_cast<lsp::NameKind>(symbol.kind)});
  for (rpg::SymbolRef& ref : program.refs) {
    lsp::NameKind kind = ref.target ? result.symbols[*ref.target].kind : lsp::NameKind::Variable;
    result.references.push_back(lsp::Reference{ref.target, std::move(ref.name), ref.source, span_of(ref.span), kind});
  }
  for (rpg::RpgDiagnostic& d : program.diagnostics)
    result.messages.push_back(lsp::AnalysisMessage{std::move(d.at), d.line, d.column, 0, 0, d.severity, std::move(d.id),
                                                   std::move(d.text), std::move(d.help)});
  auto view = std::make_shared<RpgView>();
  view->line_map.reserve(program.line_map.size());
  for (const rpg::LinePlace& place : program.line_map) view->line_map.push_back(LinePlace{place.source, place.line});
  result.data = std::move(view);
  return result;
}

rpg::FetchCallback fetch_through(lsp::IncludeResolver& resolver) {
  return [&resolver](const lsp::IncludeRequest& request) -> std::optional<rpg::Document> {
    std::optional<lsp::ResolvedInclude> found = resolver.resolve(request);
    if (!found) return std::nullopt;
    return rpg::Document{std::move(found->text), std::move(found->at), std::move(found->uri)};
  };
}

} // namespace lsprpgle
