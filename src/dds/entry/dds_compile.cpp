/*
 * Runs one compile from text to result. The text is cut into records, the compiler for the
 * requested kind yields the file and adds to one shared message list, and the outcome is converted
 * to the language server's records. The order matters: the file is dropped by severity only once
 * the compile has reported everything, and messages are converted last. Name places and message
 * columns use the same cut of the text into lines, indexed by record number.
 */
#include "dds/entry/dds_compile.hpp"

#include <array>
#include <cstdint>

#include "dds/compile/logical_file.hpp"
#include "dds/compile/physical_file.hpp"
#include "dds/compile/printer_file.hpp"
#include "dds/entry/name_places.hpp"
#include "dds/listing/logical_listing.hpp"
#include "dds/listing/write_listing.hpp"
#include "dds/source/read_source_lines.hpp"
#include "dds/source/text_records.hpp"
#include "msgcat/text_chars.hpp"
#include "msgcat/text_lines.hpp"

namespace dds {

namespace {

// The 1-based character column of the first non-blank character of the message's line; 0 for a
// message about the whole source, a blank line, or a column past 65535.
std::uint16_t first_non_blank_column(const std::vector<msgcat::TextLine>& text_lines, std::optional<std::size_t> record) {
  if (!record || *record >= text_lines.size()) return 0;
  std::uint64_t column = 1;
  for (char32_t c : msgcat::decode_chars(text_lines[*record].text)) {
    // Two blanks before the first other character give column 3. Characters are counted, not
    // bytes.
    if (!msgcat::is_white_space(c)) return column > 65535 ? 0 : static_cast<std::uint16_t>(column);
    if (++column > 65535) return 0;
  }
  return 0;
}

std::uint32_t one_based_line(std::size_t record) {
  return record >= UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(record + 1);
}

} // namespace

Compilation dds_compile(std::string_view text, const lsp::At& at, const CompileOptions& options) {
  Compilation out;
  const FileResolver& resolver = resolver_or_builtin(options.resolver);
  Messages messages;
  std::vector<SourceRecord> records = text_to_records(text, messages);
  std::optional<DdsFile> file;
  const ListingHeader header;
  switch (options.kind) {
  case FileKind::Physical: {
    // The physical compiler writes its own listing, and a null header tells it that none is
    // wanted.
    PhysicalCompile compiled = compile_physical_file(records, resolver, messages, options.want_listing ? &header : nullptr);
    file = std::move(compiled.file);
    out.listing = std::move(compiled.listing);
    break;
  }
  case FileKind::Logical: {
    std::vector<SourceLine> lines = read_source_lines(records, messages);
    file = compile_logical_file(lines, resolver, messages);
    if (options.want_listing) {
      // Without a file there is no model to list, so the listing is written from the records and
      // messages alone.
      if (file) {
        ListingModel model = logical_listing_model(std::get<LogicalFile>(file->contents));
        out.listing = write_listing(records, &model, messages, header, kLogicalFileType);
      } else {
        out.listing = write_listing(records, nullptr, messages, header, kLogicalFileType);
      }
    }
    break;
  }
  case FileKind::Printer: {
    std::vector<SourceLine> lines = read_source_lines(records, messages);
    if (auto printer = compile_printer_file(records, lines, resolver, messages)) file = DdsFile{std::move(*printer)};
    if (options.want_listing) out.listing = write_listing(records, nullptr, messages, header, kPrinterFileType);
    break;
  }
  }
  // Messages from cutting the text into records are in the same list, so they can cost the file
  // too.
  if (highest_severity(messages) >= 2) file.reset();
  out.file = std::move(file);

  // For logical and printer files this same reading has already reported into messages. Keeping
  // its messages here would show each of them twice.
  Messages dropped;
  out.lines = read_source_lines(records, dropped);
  out.sources.push_back(lsp::Source{std::string(text), at, std::nullopt});
  std::vector<msgcat::TextLine> text_lines = msgcat::split_lines(text);
  NamePlaces places = place_names(out.lines, text_lines);
  out.declarations = std::move(places.declarations);
  out.references = std::move(places.references);

  out.messages.reserve(messages.size());
  for (const CompileMessage& m : messages) {
    lsp::AnalysisMessage a;
    a.at = at;
    a.line = m.record ? one_based_line(*m.record) : 0;
    a.column = first_non_blank_column(text_lines, m.record);
    // Severity 2 becomes 20. The product fits eight bits up to a severity of 25.
    a.severity = static_cast<std::uint8_t>(m.severity * 10);
    a.id = m.id;
    a.text = m.text;
    out.messages.push_back(std::move(a));
  }
  return out;
}

} // namespace dds
