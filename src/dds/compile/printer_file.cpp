#include "dds/compile/printer_file.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "ccsid/ccsid.hpp"
#include "dds/compile/keyword_checks.hpp"
#include "dds/compile/printed_field.hpp"
#include "dds/compile/reference_file.hpp"
#include "dds/names/parse_name.hpp"
#include "msgcat/text_chars.hpp"
#include "support/unsigned_number.hpp"
#include "support/utf8.hpp"

namespace dds {

namespace {

using support::utf8_of;

constexpr std::string_view kEditCodes = "1234ABCDJKLMNOPQXYZ56789";

// Keywords of other devices or of finer print control: accepted with a warning at every level.
constexpr std::array<std::string_view, 18> kIgnoredKeywords = {
    "CPI",    "LPI",    "FONT",   "CHRID",  "COLOR",   "ALIAS",   "CHRSIZ",  "TRNSPY",    "DRAWER",
    "PAGRTT", "DFNCHR", "TXTRTT", "CDEFNT", "COLHDG",  "PRTQLTY", "BLKFOLD", "IGCALTTYP", "IGCANKCNV"};

// The other keywords of the host's printer files, which the compile does not model (advanced
// function printing, paper handling, DBCS printing, editing and conversion of fields): accepted
// as written, their parameters read as balanced text, at whatever level they stand. DATFMT,
// TIMFMT, FLTPCN and MSGCON on a field or constant line, and DFT on an unnamed one, are read by
// item_line; their entries here matter at file and record level, and for DFT on a named field.
constexpr std::array<std::string_view, 36> kUnmodelledKeywords = {
    "AFPRSC",    "BARCODE",   "BOX",       "CCSID",     "CVTDTA",    "DATFMT",    "DATSEP",    "DFNLIN",
    "DFT",       "DLTEDT",    "DOCIDXTAG", "DTASTMCMD", "DUPLEX",    "ENDPAGE",   "ENDPAGGRP",
    "FLTFIXDEC", "FLTPCN",    "FNTCHRSET", "FONTNAME",  "GDF",       "IGCCDEFNT", "IGCCHRRTT",
    "INDTXT",    "INVDTAMAP", "INVMMAP",   "LINE",      "MSGCON",    "OUTBIN",    "OVERLAY",
    "PAGSEG",    "POSITION",  "STAPLE",    "STRPAGGRP", "TIMFMT",    "TIMSEP",    "ZFOLD"};

bool is_ignored_keyword(std::string_view name) {
  return std::find(kIgnoredKeywords.begin(), kIgnoredKeywords.end(), name) != kIgnoredKeywords.end();
}

bool is_unmodelled_keyword(std::string_view name) {
  return std::find(kUnmodelledKeywords.begin(), kUnmodelledKeywords.end(), name) != kUnmodelledKeywords.end();
}

std::string_view spec_kind(NameType type) {
  switch (type) {
  case NameType::Key: return "key";
  case NameType::Join: return "join";
  case NameType::Select: return "select";
  case NameType::Omit: return "omit";
  default: return "help";
  }
}

// Positions first..last (1-based) of a record, decoded as written.
std::string columns(const SourceRecord& r, std::size_t first, std::size_t last) {
  return ccsid::ccsid_decode(std::span(r.data.data() + first - 1, last - first + 1));
}

std::string_view trim_blanks(std::string_view s) {
  std::size_t begin = s.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

// The keywords each level ignores with a warning, those the compile accepts as written, and
// DDS0209 for every other one.
void other_keyword(const DdsKeyword& k, Messages& messages) {
  if (is_ignored_keyword(k.name)) push_message(messages, MessageId::DDS5005, k.record, k.name);
  else if (!is_unmodelled_keyword(k.name)) push_message(messages, MessageId::DDS0209, k.record, k.name);
}

bool has_keyword(const SourceLine& line, std::string_view name) {
  return std::any_of(line.keywords.begin(), line.keywords.end(), [&](const DdsKeyword& k) { return k.name == name; });
}

// Positions 8-16: up to three groups "Nnn" or " nn"; none on a bad group, after DDS5009.
std::vector<Indicator> read_indicators(const std::string& nine, std::size_t record, Messages& messages) {
  std::vector<Indicator> out;
  std::u32string chars = msgcat::decode_chars(nine);
  bool bad = chars.size() != 9;
  for (std::size_t g = 0; !bad && g < 3; ++g) {
    std::u32string group = chars.substr(g * 3, 3);
    if (group == U"   ") continue;
    if (group[0] != U'N' && group[0] != U' ') {
      bad = true;
      break;
    }
    std::string rest;
    support::append_utf8(rest, group[1]);
    support::append_utf8(rest, group[2]);
    auto number = support::read_unsigned(trim_blanks(rest), 99);
    if (!number || *number == 0) {
      bad = true;
      break;
    }
    out.push_back(Indicator{static_cast<std::uint8_t>(*number), group[0] == U' '});
  }
  if (!bad) return out;
  push_message(messages, MessageId::DDS5009, record, nine);
  return {};
}

struct Place {
  std::uint16_t line = 0;
  std::uint16_t position = 0;
  bool relative = false;
};

// Positions 39-41 (line) and 42-44 (position or +n); none after DDS5001 and DDS5007, or DDS5007
// alone when all six are blank.
std::optional<Place> read_place(const SourceRecord& r, std::size_t record, Messages& messages) {
  std::string line_text = columns(r, 39, 41);
  std::string position_text = columns(r, 42, 44);
  std::string_view line = trim_blanks(line_text);
  std::string_view position = trim_blanks(position_text);
  if (line.empty() && position.empty()) {
    push_message(messages, MessageId::DDS5007, record);
    return std::nullopt;
  }
  Place place;
  bool good = true;
  if (!line.empty()) {
    auto value = support::read_unsigned(line, 255);
    if (value && *value >= 1) place.line = static_cast<std::uint16_t>(*value);
    else good = false;
  }
  if (position.empty()) {
    good = false;
  } else if (position.front() == '+') {
    place.relative = true;
    auto value = support::read_unsigned(trim_blanks(position.substr(1)), 65535);
    if (value) place.position = static_cast<std::uint16_t>(*value);
    else good = false;
  } else {
    auto value = support::read_unsigned(position, kPrinterLineWidth);
    if (value && *value >= 1) place.position = static_cast<std::uint16_t>(*value);
    else good = false;
  }
  if (good) return place;
  push_message(messages, MessageId::DDS5001, record, columns(r, 39, 44));
  push_message(messages, MessageId::DDS5007, record);
  return std::nullopt;
}

// EDTCDE(code [second]); none when the code is not one of the edit codes.
std::optional<PrinterEditCode> edit_code(const DdsKeyword& k) {
  if (k.params.empty()) return std::nullopt;
  const KeywordParam& first = k.params[0];
  if (!first.is_word() || first.text.empty() || kEditCodes.find(first.text[0]) == std::string_view::npos)
    return std::nullopt;
  PrinterEditCode code{first.text[0], std::nullopt};
  if (k.params.size() >= 2) {
    const KeywordParam& second = k.params[1];
    std::u32string text = msgcat::decode_chars(second.is_quoted() ? second.text : parameter_display(second));
    code.second = text.empty() ? U'*' : text.front();
  }
  return code;
}

// What a printed field gives a later REFFLD of this source: its type, length, decimal positions
// and formats. None for a constant and the other kinds that no field line describes.
std::optional<FieldDef> as_referenced(const PrinterItemKind& kind) {
  FieldDef field;
  if (const auto* c = std::get_if<PrintCharacter>(&kind)) {
    field.type = c->type;
    field.length = c->length;
  } else if (const auto* n = std::get_if<PrintNumeric>(&kind)) {
    field.type = DataType::S;
    field.length = n->digits;
    field.decimals = n->decimals;
  } else if (const auto* f = std::get_if<PrintFloat>(&kind)) {
    field.type = DataType::F;
    field.length = f->digits;
    field.decimals = f->decimals;
    field.double_precision = f->double_precision;
  } else if (const auto* d = std::get_if<PrintDateTimeField>(&kind)) {
    field.type = d->type;
    field.length = d->length;
    if (d->type == DataType::L) field.date_format = date_format_named(d->format);
    if (d->type == DataType::T) field.time_format = time_format_named(d->format);
  } else {
    return std::nullopt;
  }
  return field;
}

class PrinterCompiler {
public:
  PrinterCompiler(std::span<const SourceRecord> records, const FileResolver& resolver, Messages& messages)
      : records_(records), files_(resolver), messages_(messages) {}

  std::optional<PrinterFile> run(std::span<const SourceLine> lines) {
    for (const SourceLine& line : lines) compile_line(line);
    if (file_.formats.empty()) {
      push_message(messages_, MessageId::DDS5006, std::nullopt);
      return std::nullopt;
    }
    return std::move(file_);
  }

private:
  void compile_line(const SourceLine& line) {
    if (line.keywords_only) return file_keywords(line);
    switch (line.name_type) {
    case NameType::Record: return record_format(line);
    case NameType::None:
      if (file_.formats.empty()) return push_message(messages_, MessageId::DDS1022, line.record, "field");
      return item_line(line);
    default: return push_message(messages_, MessageId::DDS1013, line.record, spec_kind(line.name_type), "printer");
    }
  }

  void file_keywords(const SourceLine& line) {
    for (const DdsKeyword& k : line.keywords) {
      if (k.name == "REF") {
        std::optional<FileRef> file;
        if (!k.params.empty() && k.params[0].is_word())
          if (auto parsed = parse_qualified_name(k.params[0].text)) file = *parsed;
        if (!file) push_message(messages_, MessageId::DDS5004, k.record, "REF");
        ref_ = file;
      } else if (k.name == "TEXT") {
        file_.text = quoted_first(k);
      } else if (k.name == "INDARA") {
        file_.indicator_area = true;
      } else {
        other_keyword(k, messages_);
      }
    }
  }

  // MSGCON(length message-identifier [library/]message-file); none when its parameters are not
  // those.
  static std::optional<PrintMessageConstant> message_constant(const DdsKeyword& k) {
    if (k.params.size() != 3 || !std::all_of(k.params.begin(), k.params.end(), [](const KeywordParam& p) { return p.is_word(); }))
      return std::nullopt;
    auto length = support::read_unsigned(k.params[0].text, kPrinterLineWidth);
    if (!length || *length == 0 || !parse_qualified_name(k.params[2].text)) return std::nullopt;
    return PrintMessageConstant{static_cast<std::uint16_t>(*length), k.params[1].text, k.params[2].text};
  }

  static std::optional<std::string> quoted_first(const DdsKeyword& k) {
    if (!k.params.empty() && k.params[0].is_quoted()) return k.params[0].text;
    return std::nullopt;
  }

  void record_format(const SourceLine& line) {
    PrinterFormat format;
    format.name = line.name.value_or("");
    for (const DdsKeyword& k : line.keywords) {
      if (spacing_keyword(format.spacing, k, messages_)) continue;
      if (k.name == "TEXT") format.text = quoted_first(k);
      else other_keyword(k, messages_);
    }
    file_.formats.push_back(std::move(format));
  }

  void item_line(const SourceLine& line) {
    const SourceRecord& r = records_[line.record];
    PrinterItem item;
    item.name = line.name.value_or("");
    item.indicators = read_indicators(columns(r, 8, 16), line.record, messages_);
    // A field of usage P is handed to the printer, not printed, and POSITION places an item
    // itself: neither needs positions 39-44.
    bool placed_otherwise = line.usage == U'P' || has_keyword(line, "POSITION");
    std::optional<Place> place;
    if (placed_otherwise && trim_blanks(columns(r, 39, 44)).empty()) place = Place{};
    else place = read_place(r, line.record, messages_);
    if (!place) return;
    item.line = place->line;
    item.position = place->position;
    item.relative = place->relative;

    bool fixed_kind = false;
    bool refused_constant = false; // a DFT or MSGCON whose parameters are not valid drops the line
    bool has_reffld = false;
    bool this_source = false; // REFFLD refers to a field defined earlier in this source
    PrinterFieldAttributes attributes;
    std::string referenced;
    std::optional<FileRef> reffld_file;
    for (const DdsKeyword& k : line.keywords) {
      if (spacing_keyword(item.spacing, k, messages_)) continue;
      if (k.name == "'") {
        item.kind = PrintConstant{k.params.empty() ? std::string() : k.params[0].text};
        fixed_kind = true;
      } else if (k.name == "DFT" && item.name.empty()) {
        // The long form of a quoted constant.
        if (auto text = quoted_first(k)) {
          item.kind = PrintConstant{std::move(*text)};
        } else {
          push_message(messages_, MessageId::DDS5004, k.record, "DFT");
          refused_constant = true;
        }
        fixed_kind = true;
      } else if (k.name == "MSGCON") {
        if (auto constant = message_constant(k)) {
          item.kind = std::move(*constant);
        } else {
          push_message(messages_, MessageId::DDS5004, k.record, "MSGCON");
          refused_constant = true;
        }
        fixed_kind = true;
      } else if (k.name == "DATE") {
        item.kind = PrintDate{};
        fixed_kind = true;
      } else if (k.name == "TIME") {
        item.kind = PrintTime{};
        fixed_kind = true;
      } else if (k.name == "PAGNBR") {
        item.kind = PrintPageNumber{};
        fixed_kind = true;
      } else if (k.name == "EDTCDE") {
        if (auto code = edit_code(k)) item.edit = *code;
        else push_message(messages_, MessageId::DDS5004, k.record, "EDTCDE");
      } else if (k.name == "EDTWRD") {
        if (auto word = quoted_first(k)) item.edit = PrinterEditWord{std::move(*word)};
        else push_message(messages_, MessageId::DDS5004, k.record, "EDTWRD");
      } else if (k.name == "REFFLD") {
        if (k.params.empty() || !k.params[0].is_word()) continue;
        const std::string& text = k.params[0].text;
        std::size_t slash = text.rfind('/');
        referenced = slash == std::string::npos ? text : text.substr(slash + 1);
        has_reffld = true;
        this_source = false;
        if (k.params.size() >= 2 && k.params[1].is_word()) {
          this_source = k.params[1].text == "*SRC";
          auto parsed = parse_qualified_name(k.params[1].text);
          reffld_file = parsed ? std::optional<FileRef>(*parsed) : std::nullopt;
        } else {
          reffld_file = ref_;
          // Naming no file, in a file without REF, it refers to this source.
          this_source = !ref_ && k.params.size() == 1;
        }
      } else if (k.name == "UNDERLINE") {
        item.underline = true;
      } else if (k.name == "HIGHLIGHT") {
        item.highlight = true;
      } else if (k.name == "DATFMT") { // these three are read by the field's type, and accepted on any other
        attributes.datfmt = &k;
      } else if (k.name == "TIMFMT") {
        attributes.timfmt = &k;
      } else if (k.name == "FLTPCN") {
        attributes.fltpcn = &k;
      } else if (k.name != "TEXT") {
        other_keyword(k, messages_);
      }
    }
    if (refused_constant) return;
    if (fixed_kind) return append(std::move(item));
    if (item.name.empty()) return push_message(messages_, MessageId::DDS5007, line.record);

    attributes.type = line.data_type;
    attributes.length = line.length;
    attributes.length_written = line.length.has_value();
    if (line.decimals) attributes.decimals = *line.decimals;
    if (!has_reffld && line.reference) {
      has_reffld = true;
      referenced = item.name;
      reffld_file = ref_;
    }
    if (has_reffld && !referenced_attributes(line, referenced, reffld_file, this_source, attributes)) return;
    if (line.usage && *line.usage != U'O' && *line.usage != U'P')
      return push_message(messages_, MessageId::DDS5003, line.record, utf8_of(*line.usage));
    auto kind = printed_kind(item.name, attributes, line.record, messages_);
    if (!kind) return;
    item.kind = *kind;
    if (auto described = as_referenced(item.kind)) source_fields_.insert_or_assign(item.name, std::move(*described));
    append(std::move(item));
  }

  // The referenced field's type, length and decimal positions under the line's own columns; false
  // when the file is out of reach (DDS3007 or DDS3002 at its first reference), after DDS5008 (no
  // file named, or no such field in it) or after DDS3006 (no such field earlier in this source).
  bool referenced_attributes(const SourceLine& line, const std::string& referenced, const std::optional<FileRef>& file,
                             bool this_source, PrinterFieldAttributes& attributes) {
    const FieldDef* found = nullptr;
    if (this_source) {
      auto earlier = source_fields_.find(referenced);
      if (earlier == source_fields_.end()) {
        push_message(messages_, MessageId::DDS3006, line.record, line.name.value_or(""), referenced);
        return false;
      }
      found = &earlier->second;
    } else if (file) {
      // A file out of reach is reported once, at its first reference; its fields are not known.
      std::shared_ptr<const DdsFile> described = files_.resolve(line.record, *file, messages_);
      if (!described) return false;
      for (const RecordFormat& format : described->record_formats())
        if ((found = find_field_by_name(referenced, format.fields))) break;
    }
    if (!found) {
      push_message(messages_, MessageId::DDS5008, line.record, referenced);
      return false;
    }
    if (!attributes.type) attributes.type = printed_letter(found->type);
    if (!attributes.length) attributes.length = found->length;
    // A referenced number printed as a number brings its decimal positions.
    auto number = [](char32_t letter) { return letter == U'S' || letter == U'F'; };
    if (!attributes.decimals && number(printed_letter(found->type)) && number(*attributes.type))
      attributes.decimals = found->decimals;
    attributes.date_format = found->date_format;
    attributes.time_format = found->time_format;
    attributes.double_precision = found->double_precision;
    return true;
  }

  void append(PrinterItem item) { file_.formats.back().items.push_back(std::move(item)); }

  std::span<const SourceRecord> records_;
  ReferencedFiles files_;
  Messages& messages_;
  PrinterFile file_;
  std::optional<FileRef> ref_; // the file of the last REF; none after one that does not parse
  // The named fields printed so far, by name: the last of each name, for REFFLD of this source.
  std::map<std::string, FieldDef, std::less<>> source_fields_;
};

} // namespace

bool spacing_keyword(PrinterSpacing& spacing, const DdsKeyword& keyword, Messages& messages) {
  std::uint16_t* slot = nullptr;
  std::uint32_t min = 1, max = 255;
  if (keyword.name == "SPACEB") slot = &spacing.space_before, min = 0;
  else if (keyword.name == "SPACEA") slot = &spacing.space_after, min = 0;
  else if (keyword.name == "SKIPB") slot = &spacing.skip_before;
  else if (keyword.name == "SKIPA") slot = &spacing.skip_after;
  else return false;
  std::optional<std::uint32_t> value;
  if (!keyword.params.empty() && keyword.params[0].is_word()) value = support::read_unsigned(keyword.params[0].text, 65535);
  if (value && *value >= min && *value <= max) *slot = static_cast<std::uint16_t>(*value);
  else push_message(messages, MessageId::DDS5004, keyword.record, keyword.name);
  return true;
}

const FieldDef* find_field_by_name(std::string_view name, std::span<const FieldDef> fields) {
  for (const FieldDef& f : fields)
    if (name_text(f.name) == name) return &f;
  return nullptr;
}

std::optional<PrinterFile> compile_printer_file(std::span<const SourceRecord> records, std::span<const SourceLine> lines,
                                                const FileResolver& resolver, Messages& messages) {
  return PrinterCompiler(records, resolver, messages).run(lines);
}

} // namespace dds
