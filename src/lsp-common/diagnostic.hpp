// The protocol's Diagnostic as the server fills it from one analysis message, the duplicate-free
// list of one URI, and the JSON of `textDocument/publishDiagnostics`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp-common/line_index.hpp"
#include "lsp-common/param_reader.hpp"
#include "lsp-common/position.hpp"
#include "lsp-common/records.hpp"
#include "support/json.hpp"

namespace lsp {

struct DiagnosticRelatedInformation {
  std::string uri;
  Range range;
  std::string message;
  bool operator==(const DiagnosticRelatedInformation&) const = default;
};

// The fields the server fills; the protocol's others (codeDescription, tags, data) it never sends.
struct Diagnostic {
  Range range;
  std::optional<std::int32_t> severity; // 1 error, 2 warning, 3 information
  std::optional<NumberOrString> code;
  std::optional<std::string> source;
  std::string message;
  std::optional<std::vector<DiagnosticRelatedInformation>> related_information;
  bool operator==(const Diagnostic&) const = default;
};

// The range from the message's lines and columns (counted in `lines`), the severity from the
// severity table, code = id, message = text or else id, and the trimmed help as related
// information pointing at the diagnostic itself (when `uri` is a URI).
Diagnostic message_to_diagnostic(const LineIndex& lines, const AnalysisMessage& message, std::string_view source,
                                 std::string_view uri);

// Appends unless an equal diagnostic is already in the list.
void push_unique_diagnostic(std::vector<Diagnostic>& list, Diagnostic diagnostic);

json::Value write_diagnostic(const Diagnostic& diagnostic);
// {"diagnostics", "uri", "version"?}
json::Value write_publish_diagnostics_params(std::string_view uri, std::optional<std::int32_t> version,
                                             const std::vector<Diagnostic>& diagnostics);

} // namespace lsp
