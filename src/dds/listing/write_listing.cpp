/*
 * Writes the listing by appending to one string, section by section: header, source records, file
 * keywords and formats when there is a model, then the messages. A message that belongs to a
 * source record appears twice, below its source line and again in the closing list. The format
 * pointers of the model must be valid and not null, since both the source section and the format
 * section read through them. Source, reference and field lines go through put_line because their
 * last column may be empty; other lines add their own line feed.
 */
#include "dds/listing/write_listing.hpp"

#include <map>

#include <fmt/format.h>

#include "ccsid/ccsid.hpp"
#include "dds/listing/listing_text.hpp"
#include "msgcat/text_chars.hpp"
#include "support/utf8.hpp"

namespace dds {

namespace {

constexpr std::string_view kTitle = "Orvex DDS compiler";
constexpr std::string_view kRuler =
    "....+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8";

// The last two digits are the fraction: 1250 gives "12.50" and 105 gives "1.05".
std::string sequence_text(std::uint32_t sequence) { return fmt::format("{}.{:02}", sequence / 100, sequence % 100); }

// Adds the line without its trailing white space, and a line feed.
void put_line(std::string& out, std::string_view line) {
  out += msgcat::trim_end(line);
  out += '\n';
}

// Empty for a type that is not numeric, so its Dec column stays blank, while a numeric field
// without decimals shows 0.
std::string numeric_decimals(const FieldDef& f) { return is_numeric(f.type) ? std::to_string(f.decimals) : std::string(); }

std::string hex_bytes(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  for (std::uint8_t b : bytes) out += fmt::format("{:02X}", b);
  return out;
}

// For the formats not named here, a separator stored in the field is left out of the attributes.
bool date_separator_shown(DateFormat f) {
  return f == DateFormat::MDY || f == DateFormat::DMY || f == DateFormat::YMD || f == DateFormat::JUL;
}

// The field's keywords as the listing shows them, one blank apart.
std::string attribute_text(const FieldDef& f) {
  std::vector<std::string> entries;
  if (f.allows_null) entries.emplace_back("ALWNULL");
  // A field that does not hold Variable adds no entry; the number appears only when an allocated
  // length is present.
  if (const auto* variable = std::get_if<Variable>(&f.var_length))
    entries.push_back(variable->allocated ? fmt::format("VARLEN({})", *variable->allocated) : "VARLEN");
  if (f.ccsid) entries.push_back(fmt::format("CCSID({})", *f.ccsid));
  if (f.date_format) {
    entries.push_back(fmt::format("DATFMT({})", date_format_name(*f.date_format)));
    if (date_separator_shown(*f.date_format) && f.date_separator)
      entries.push_back(fmt::format("DATSEP('{}')", *f.date_separator));
  }
  if (f.time_format) {
    entries.push_back(fmt::format("TIMFMT({})", time_format_name(*f.time_format)));
    if (*f.time_format == TimeFormat::HMS && f.time_separator) entries.push_back(fmt::format("TIMSEP('{}')", *f.time_separator));
  }
  // Added for each field of type F, as only the type and the precision flag are tested.
  if (f.type == DataType::F) entries.emplace_back(f.double_precision ? "FLTPCN(*DOUBLE)" : "FLTPCN(*SINGLE)");
  if (f.default_value) {
    struct Visit {
      std::string operator()(const DefaultNull&) const { return "DFT(*NULL)"; }
      std::string operator()(const DefaultQuoted& q) const { return "DFT('" + double_apostrophes(q.text) + "')"; }
      std::string operator()(const DefaultHex& h) const { return "DFT(X'" + hex_bytes(h.bytes) + "')"; }
      std::string operator()(const DefaultNumber& n) const { return "DFT(" + n.text + ")"; }
    };
    entries.push_back(std::visit(Visit{}, *f.default_value));
  }
  if (f.edit_code)
    entries.push_back(f.edit_code->option ? fmt::format("EDTCDE({} {})", f.edit_code->code, *f.edit_code->option)
                                          : fmt::format("EDTCDE({})", f.edit_code->code));
  if (f.edit_word) entries.emplace_back("EDTWRD");
  if (f.alias) entries.push_back(fmt::format("ALIAS({})", *f.alias));
  if (f.text) entries.push_back("TEXT('" + double_apostrophes(*f.text) + "')");
  std::string out;
  for (const std::string& e : entries) {
    if (!out.empty()) out += ' ';
    out += e;
  }
  return out;
}

std::string key_sequence_text(const KeyField& k) {
  // Indexed by the value of k.sort, so the order of the words must follow that of its enumerators.
  static constexpr std::string_view kSorts[] = {"signed", "unsigned", "absval", "zone", "digit"};
  std::string out = k.descending ? "Descending" : "Ascending";
  out += ", ";
  out += kSorts[static_cast<std::size_t>(k.sort)];
  if (k.no_altseq) out += ", no ALTSEQ";
  return out;
}

void write_header(std::string& out, const ListingHeader& header, std::string_view type_text) {
  // Padding the title to 100 columns makes the note start at column 101.
  if (header.title_note) out += fmt::format("{:<100}{}\n", kTitle, *header.title_note);
  else out += fmt::format("{}\n", kTitle);
  if (header.file) out += fmt::format("  File . . . . . . . . . . . :  {}\n", *header.file);
  if (header.source) out += fmt::format("  Source . . . . . . . . . . :  {}\n", *header.source);
  out += fmt::format("  Type . . . . . . . . . . . :  {}\n", type_text);
  out += '\n';
  // The ten characters before the ruler equal the eight-column sequence number and two blanks of a
  // source line, so ruler column 1 stands above position 1 of the record.
  out += fmt::format("  SEQNBR  {}  DATE\n", kRuler);
}

// The record again with the referenced field's length, type and decimal positions in positions
// 30-37 and where it came from in positions 45-80; position 29 and the rest are blank.
std::string reference_line(const SourceRecord& record, const FieldDef& f) {
  std::u32string positions = msgcat::decode_chars(ccsid::ccsid_decode(record.data));
  // Fixes the length, so that the writes by index below stay in range. Index 28 in the next loop
  // is position 29.
  positions.resize(kRecordLength, U' ');
  for (std::size_t p = 28; p < kRecordLength; ++p) positions[p] = U' ';
  // first is a 1-based position. Text is cut at limit characters or at the end of the record,
  // whichever comes first.
  auto write_at = [&](std::size_t first, std::string_view text, std::size_t limit) {
    std::u32string chars = msgcat::decode_chars(text);
    for (std::size_t i = 0; i < chars.size() && i < limit && first - 1 + i < kRecordLength; ++i) positions[first - 1 + i] = chars[i];
  };
  // Five columns, one letter and two columns fill positions 30-37: length 7, type S and 2 decimals
  // put the 7 in position 34, S in 35 and 2 in 37.
  write_at(30, fmt::format("{:>5}{}{:>2}", f.length, data_type_letter(f.type), numeric_decimals(f)), kRecordLength);
  // Dereferenced without a test: write_source passes only fields whose reference is set.
  const FieldReference& ref = *f.reference;
  std::string from = ref.file ? fmt::format("REFFLD({} {})", ref.field, *ref.file) : fmt::format("REFFLD({} *SRC)", ref.field);
  write_at(45, from, 36);
  std::string text;
  for (char32_t c : positions) support::append_utf8(text, c);
  // The prefix is ten characters wide, like the one of a source line, so the positions line up
  // with the record printed above.
  return "       *  " + text;
}

void write_source(std::string& out, std::span<const SourceRecord> records, const ListingModel* model, const Messages& messages) {
  // Groups the messages by record in one pass, keeping the list order within a record. The
  // pointers refer into messages, which must not change while they are used. A message without a
  // record appears only in the closing list.
  std::map<std::size_t, std::vector<const CompileMessage*>> by_record;
  for (const CompileMessage& m : messages)
    if (m.record) by_record[*m.record].push_back(&m);
  // Keyed by the index of the record the field came from, so the reference line can follow that
  // record. Without a model the map stays empty and no such line is written.
  std::map<std::size_t, const FieldDef*> referenced;
  if (model)
    for (const FormatListing& f : model->formats)
      for (const FieldDef& field : f.format->fields)
        if (field.reference) referenced[field.record] = &field;

  for (std::size_t i = 0; i < records.size(); ++i) {
    const SourceRecord& r = records[i];
    std::string text = ccsid::ccsid_decode(r.data);
    // A date of 0 is shown as nothing; others are padded to six digits, so 50131 becomes 050131.
    std::string date = r.date ? fmt::format("{:06}", r.date) : std::string();
    put_line(out, fmt::format("{:>8}  {}  {}", sequence_text(r.sequence), msgcat::trim_end(text), date));
    if (auto found = referenced.find(i); found != referenced.end()) put_line(out, reference_line(r, *found->second));
    if (auto found = by_record.find(i); found != by_record.end())
      for (const CompileMessage* m : found->second)
        out += fmt::format("      **  {} {:02}  {}\n", m->id, m->severity * 10, m->text);
  }
  out += '\n';
}

void write_format(std::string& out, const FormatListing& listing) {
  const RecordFormat& format = *listing.format;
  out += fmt::format("  Record format {}", format.name);
  if (format.text) out += fmt::format("    {}", *format.text);
  out += '\n';
  for (const std::string& k : listing.keywords) out += fmt::format("  {}\n", k);
  out += fmt::format("  {:<10}  Type  {:>6}  Dec  {:>5}  {:>6}  Attributes\n", "Field", "Length", "Bytes", "Offset");
  for (const FieldDef& f : format.fields)
    put_line(out, fmt::format("  {:<10}  {}     {:>6}  {:>3}  {:>5}  {:>6}  {}", f.name, data_type_letter(f.type), f.length,
                              numeric_decimals(f), f.storage_length, f.offset, attribute_text(f)));
  out += fmt::format("  Record length {}; {} field(s)\n", format.record_length, format.fields.size());
  if (!format.keys.empty()) {
    out += "  Key fields\n";
    out += fmt::format("  {:>3}  {:<10}  Type  {:>5}  Sequence\n", "Seq", "Field", "Bytes");
    for (std::size_t n = 0; n < format.keys.size(); ++n) {
      const KeyField& k = format.keys[n];
      // k.field is an index into format.fields and must be in range. The name shown is the key's
      // own, while type and size come from the field.
      const FieldDef& f = format.fields[k.field];
      out += fmt::format("  {:>3}  {:<10}  {}     {:>5}  {}\n", n + 1, k.name, data_type_letter(f.type),
                         storage_bytes(f.type, f.length, f.double_precision), key_sequence_text(k));
    }
  }
  out += fmt::format("  Access path: {}\n", listing.access_path);
  out += '\n';
}

void write_messages(std::string& out, std::span<const SourceRecord> records, const Messages& messages) {
  if (messages.empty()) {
    out += "  No messages.\n";
  } else {
    out += "  Messages\n";
    out += fmt::format("  {:<8} Sev  {:>8}  Text\n", "ID", "Seq");
    for (const CompileMessage& m : messages) {
      // Stays blank for a message about the whole source; the size test also keeps a record index
      // beyond the source from being read.
      std::string seq = m.record && *m.record < records.size() ? sequence_text(records[*m.record].sequence) : std::string();
      out += fmt::format("  {:<8} {:02}   {:>8}  {}\n", m.id, m.severity * 10, seq, m.text);
    }
  }
  // Severities are shown times ten, so an error of severity 2 ends the listing with 20 and an
  // empty list gives 00.
  out += fmt::format("  {} message(s); compilation ended with severity {:02}.\n", messages.size(),
                     highest_severity(messages) * 10);
}

} // namespace

std::string write_listing(std::span<const SourceRecord> records, const ListingModel* model, const Messages& messages,
                          const ListingHeader& header, std::string_view type_text) {
  std::string out;
  // Only a starting capacity: 10 records reserve 1472 bytes, and a longer listing makes the string
  // grow.
  out.reserve(records.size() * 96 + 512);
  write_header(out, header, type_text);
  write_source(out, records, model, messages);
  if (model) {
    for (const std::string& k : model->file_keywords) out += fmt::format("  {}\n", k);
    if (!model->file_keywords.empty()) out += '\n';
    for (const FormatListing& f : model->formats) write_format(out, f);
  }
  write_messages(out, records, messages);
  return out;
}

} // namespace dds
