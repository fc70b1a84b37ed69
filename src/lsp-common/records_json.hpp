// The JSON forms of the shared records: `At` (read and written), the editor's `Fetched` answer
// (read) and `AnalysisMessage` (written, for `orvex/diagnostics`).
#pragma once

#include "lsp-common/include_cache.hpp"
#include "lsp-common/param_reader.hpp"
#include "lsp-common/records.hpp"
#include "support/json.hpp"

namespace lsp {

// {"kind": "member", "library", "file", "member"}, {"kind": "path", "path"} or {"kind": "none"};
// also the positional form ["member", library, file, member], ["path", path], ["none"].
Read<At> read_at(const json::Value& value);
json::Value write_at(const At& at);

// {"uri", "at", "text"}, or the array of these three.
Read<Fetched> read_fetched(const json::Value& value);

// The nine members at, line, column, endLine, endColumn, severity, id, text, help.
json::Value write_analysis_message(const AnalysisMessage& message);

} // namespace lsp
