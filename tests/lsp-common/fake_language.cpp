#include "fake_language.hpp"

#include <cstdlib>

#include "lsp-common/include_cache.hpp"

namespace lsptest {

namespace {

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (true) {
    std::size_t cut = text.find('\n');
    lines.push_back(text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return lines;
}

// "LIB/FILE(MBR)"
lsp::IncludeRequest member_request(std::string_view s) {
  lsp::IncludeRequest r;
  std::size_t slash = s.find('/'), open = s.find('('), close = s.find(')');
  r.library = std::string(s.substr(0, slash));
  r.file = std::string(s.substr(slash + 1, open - slash - 1));
  r.member = std::string(s.substr(open + 1, close - open - 1));
  return r;
}

} // namespace

lsp::FrontEndResult FakeLanguage::analyze(const lsp::AnalysisInput& input, lsp::IncludeResolver& resolver) const {
  FakeAnalysis record{std::string(input.text), input.identity, clock ? std::optional(clock->now()) : std::nullopt};
  analyses.push_back(record);
  if (on_analyze) on_analyze(record);

  lsp::FrontEndResult result;
  result.sources.push_back(lsp::Source{std::string(input.text), input.identity.at, std::nullopt});
  auto lines = lines_of(input.text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::string_view line = lines[n];
    auto line_number = static_cast<std::uint32_t>(n + 1);
    std::optional<lsp::IncludeRequest> request;
    if (line.starts_with("include ")) request = member_request(line.substr(8));
    if (line.starts_with("include-path ")) request = lsp::IncludeRequest{"", "", "", std::string(line.substr(13))};
    if (request) {
      lsp::IncludeStatement statement;
      statement.directive = "include";
      statement.request = *request;
      statement.span.start_line = statement.span.end_line = line_number;
      lsp::AnalysisMessage message;
      message.line = line_number;
      if (auto found = resolver.resolve(*request)) {
        statement.included = static_cast<std::uint32_t>(result.sources.size());
        std::string first_line(lines_of(found->text).front());
        message.id = "FAKE001";
        message.text = "included " + found->uri + ": " + first_line;
        result.sources.push_back(lsp::Source{found->text, found->at, found->uri});
      } else {
        message.id = "FAKE002";
        message.text = "not found " + (request->path ? *request->path : request->library + "/" + request->file + "(" + request->member + ")");
      }
      result.includes.push_back(std::move(statement));
      result.messages.push_back(std::move(message));
    } else if (line.starts_with("message ")) {
      std::string_view rest = line.substr(8);
      std::size_t space = rest.find(' ');
      lsp::AnalysisMessage message;
      message.line = line_number;
      message.severity = static_cast<std::uint8_t>(std::atoi(std::string(rest.substr(0, space)).c_str()));
      message.id = "FAKE100";
      message.text = space == std::string_view::npos ? std::string() : std::string(rest.substr(space + 1));
      result.messages.push_back(std::move(message));
    }
  }
  return result;
}

std::vector<std::string> FakeLanguage::analysed_texts() const {
  std::vector<std::string> texts;
  for (const auto& a : analyses) texts.push_back(a.text);
  return texts;
}

} // namespace lsptest
