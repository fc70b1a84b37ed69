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
