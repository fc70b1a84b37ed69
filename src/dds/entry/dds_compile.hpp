// The one entry of the DDS compiler: the editor's text compiled as the kind of file the caller
// names, with the source lines, the declared and referenced names and the messages in the form
// the language server reports them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dds/model/dds_file.hpp"
#include "dds/model/file_resolver.hpp"
#include "dds/source/source_line.hpp"
#include "lsp-common/records.hpp"

namespace dds {

struct CompileOptions {
  FileKind kind = FileKind::Physical;
  const FileResolver* resolver = nullptr; // none: every referenced file is "no such file"
  bool want_listing = false;              // the listing is written only when asked for
};

struct Compilation {
  std::vector<SourceLine> lines;
  std::optional<DdsFile> file;                 // none when a message has severity 2 or more
  std::vector<lsp::Source> sources;            // exactly one: the text and its place
  std::vector<lsp::Symbol> declarations;       // record formats and fields, in source order
  std::vector<lsp::Reference> references;      // key, select/omit and keyword names
  std::vector<lsp::IncludeStatement> includes; // always empty
  std::vector<lsp::AnalysisMessage> messages;  // one per compile message, in order
  std::string listing;                         // empty unless asked for
};

// Never fails: everything wrong in the source is a message.
Compilation dds_compile(std::string_view text, const lsp::At& at, const CompileOptions& options);

} // namespace dds
