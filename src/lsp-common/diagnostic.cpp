/*
 * Turns an analysis message into a protocol diagnostic and writes diagnostics as JSON. Positions
 * are converted once, in message_range, and the result serves both the diagnostic and its related
 * information. Optional fields that are unset are left out of the JSON rather than written as
 * null.
 */
#include "lsp-common/diagnostic.hpp"

#include <algorithm>

#include "lsp-common/protocol_json.hpp"
#include "lsp-common/severity.hpp"
#include "lsp-common/text_util.hpp"
#include "lsp-common/uri.hpp"

namespace lsp {

namespace {

Range message_range(const LineIndex& lines, const AnalysisMessage& m) {
  std::uint32_t line = std::max<std::uint32_t>(m.line, 1);
  // An end line that is missing or lies before the start falls back to the start line.
  std::uint32_t end_line = std::max(m.end_line, line);
  // Column 0 means that no column is known, so the range runs from the start of the first line to
  // the end of the last.
  if (m.column == 0) return Range{Position{line - 1, 0}, lines.line_end_position(end_line)};
  Position start = lines.column_position(line, m.column);
  // The end column is the last one covered while a Range ends just after it: columns 3 to 5 ask
  // for the positions of columns 3 and 6. Without an end column the range runs to the end of the
  // line.
  Position end = m.end_column > 0 ? lines.column_position(end_line, std::uint32_t{m.end_column} + 1)
                                  : lines.line_end_position(end_line);
  // A range with a column always spans at least one unit, even one past the end of the line.
  if (end.line == start.line && end.character <= start.character) {
    // Past the end of the line the next column may give the same position, so one unit more than
    // the start is the minimum: start 7 and next 7 end at 8. The guard keeps the largest value
    // from wrapping to 0.
    std::uint32_t next = lines.column_position(line, std::uint32_t{m.column} + 1).character;
    std::uint32_t one_more = start.character == UINT32_MAX ? start.character : start.character + 1;
    end = Position{line - 1, std::max(next, one_more)};
  }
  return Range{start, end};
}

} // namespace

Diagnostic message_to_diagnostic(const LineIndex& lines, const AnalysisMessage& message, std::string_view source,
                                 std::string_view uri) {
  Diagnostic d;
  d.range = message_range(lines, message);
  d.severity = lsp_severity(message.severity);
  if (!message.id.empty()) d.code = NumberOrString(message.id);
  d.source = std::string(source);
  d.message = !message.text.empty() ? message.text : message.id;
  std::string_view help = trim_white_space(message.help);
  // Related information needs a location, so the help text is dropped when the URI does not parse.
  if (!help.empty() && parse_uri(uri))
    d.related_information = std::vector{DiagnosticRelatedInformation{std::string(uri), d.range, std::string(help)}};
  return d;
}

void push_unique_diagnostic(std::vector<Diagnostic>& list, Diagnostic diagnostic) {
  // Equality covers every field, related information included; the first of two equal diagnostics
  // keeps its place in the list.
  if (std::find(list.begin(), list.end(), diagnostic) == list.end()) list.push_back(std::move(diagnostic));
}

json::Value write_diagnostic(const Diagnostic& d) {
  json::Value out = json::Value::object({{"range", write_range(d.range)}});
  if (d.severity) out.set("severity", *d.severity);
  if (d.code) {
    if (const auto* number = std::get_if<std::int32_t>(&*d.code))
      out.set("code", *number);
    else
      out.set("code", std::get<std::string>(*d.code));
  }
  if (d.source) out.set("source", *d.source);
  out.set("message", d.message);
  if (d.related_information) {
    json::Value list = json::Value::array();
    for (const DiagnosticRelatedInformation& info : *d.related_information)
      list.push(json::Value::object({{"location", write_location(info.uri, info.range)}, {"message", info.message}}));
    out.set("relatedInformation", std::move(list));
  }
  return out;
}

json::Value write_publish_diagnostics_params(std::string_view uri, std::optional<std::int32_t> version,
                                             const std::vector<Diagnostic>& diagnostics) {
  json::Value list = json::Value::array();
  for (const Diagnostic& d : diagnostics) list.push(write_diagnostic(d));
  json::Value out = json::Value::object({{"uri", uri}, {"diagnostics", std::move(list)}});
  if (version) out.set("version", *version);
  return out;
}

} // namespace lsp
