/*
 * Compiles the source of a physical file in one pass over its lines and then completes the result.
 * Each line goes by its type to the code for file keywords, the record format, a field or a key,
 * which adds to the one format being built. The order of lines matters: the record format must
 * come before its fields, and the fields before the keys. What depends on the whole format, such
 * as offsets, record length, limits and the listing, is worked out after the last line, and the
 * file is given out only if the messages stay below severity 2.
 */
#include "dds/compile/physical_file.hpp"

#include <algorithm>
#include <set>

#include "dds/compile/compile_field.hpp"
#include "dds/compile/copy_access_path.hpp"
#include "dds/compile/field_keywords.hpp"
#include "dds/compile/file_level.hpp"
#include "dds/compile/key_spec.hpp"
#include "dds/compile/keyword_checks.hpp"
#include "dds/compile/param_readers.hpp"
#include "dds/compile/reference_file.hpp"
#include "dds/compile/spec_names.hpp"
#include "dds/listing/listing_text.hpp"
#include "dds/names/parse_name.hpp"
#include "dds/source/read_source_lines.hpp"
#include "support/utf8.hpp"

namespace dds {

namespace {

constexpr std::size_t kMaxFields = 8000;
// 64 bits wide like the running offset in finish, so the two compare without narrowing. A record
// of exactly 32766 passes; 32767 is reported.
constexpr std::uint64_t kMaxRecordLength = 32766;

std::string_view spec_kind(NameType type) {
  switch (type) {
  case NameType::Join: return "join";
  case NameType::Select: return "select";
  case NameType::Omit: return "omit";
  case NameType::Help: return "help";
  default: return "field";
  }
}

// The file without the record format that REF may carry, as messages show a file.
FileRef file_only(FileRef ref) {
  // The parameter is a copy, so keywords_.ref keeps its format, which referenced_field still needs
  // after this call.
  ref.format.reset();
  return ref;
}

// Holds the state of one compilation. An instance serves for a single run, because finish moves
// the format out and nothing resets the other members.
class PhysicalCompiler {
public:
  PhysicalCompiler(const FileResolver& resolver, Messages& messages, const ListingHeader* listing)
      : files_(resolver), messages_(messages), listing_(listing) {}

  PhysicalCompile run(std::span<const SourceRecord> records) {
    for (const SourceLine& line : read_source_lines(records, messages_)) compile_line(line);
    return finish(records);
  }

private:
  void compile_line(const SourceLine& line) {
    // Comes before the test of skip_, so file keywords are taken even while the lines of a refused
    // record format are passed over.
    if (line.keywords_only) return compile_file_keywords(keywords_, line.keywords, false, messages_);
    if (line.name_type == NameType::Record) {
      // The first format stands. Skipping the lines after a second one keeps its fields and keys
      // from being added to the first; as format_ stays set, the skipping lasts to the end of the
      // source.
      if (format_) {
        push_message(messages_, MessageId::DDS1002, line.record, line.name.value_or(""));
        skip_ = true;
        return;
      }
      return record_format(line);
    }
    if (skip_) return;
    switch (line.name_type) {
    case NameType::Key: return key_line(line);
    case NameType::Join:
    case NameType::Select:
    case NameType::Omit:
    case NameType::Help:
      return push_message(messages_, MessageId::DDS1013, line.record, spec_kind(line.name_type), "physical");
    default: return field_line(line);
    }
  }

  void record_format(const SourceLine& line) {
    // Without a usable name format_ stays empty, and skip_ spares the lines below a DDS1022 each.
    // A later record format line may still supply the format.
    auto name = require_spec_name(line, "record format", messages_);
    if (!name) {
      skip_ = true;
      return;
    }
    if (has_columns_29_to_38(line)) push_message(messages_, MessageId::DDS0117, line.record, "record format");
    check_database_positions(line, messages_);
    RecordFormat format;
    format.name = *name;
    format.record = line.record;
    for (const DdsKeyword& k : line.keywords) {
      if (k.name == "TEXT") {
        // Only an accepted value counts as already given: after a refused TEXT a second one is
        // still read. FORMAT works the same way.
        if (format.text) push_message(messages_, MessageId::DDS0208, k.record, k.name);
        else if (check_param_count(k, 1, 1, messages_))
          if (auto text = quoted_text_param(k, 50, messages_)) format.text = std::move(*text);
      } else if (k.name == "FORMAT") {
        if (format.format) push_message(messages_, MessageId::DDS0208, k.record, k.name);
        else if (check_param_count(k, 1, 1, messages_))
          if (auto file = file_name_param(k, 0, messages_)) format.format = *file;
      } else {
        refuse_keyword(k, "record", false, messages_);
      }
    }
    // Must be reset before shared_fields, which sets it again when the FORMAT file cannot be
    // resolved.
    fields_unknown_ = false;
    if (format.format) shared_fields(format, line.record);
    format_ = std::move(format);
    field_names_.clear();
    skip_ = false;
  }

  // The fields of the same-named format of the FORMAT file, placed at the R line.
  void shared_fields(RecordFormat& format, std::size_t record) {
    auto described = files_.resolve(record, *format.format, messages_);
    // Out of reach, the FORMAT file's fields are not known: the keys may name any.
    fields_unknown_ = !described;
    if (!described) return;
    auto formats = described->record_formats();
    auto found = std::find_if(formats.begin(), formats.end(), [&](const RecordFormat& f) { return f.name == format.name; });
    // The fields stay empty but not unknown here, so finish adds DDS1031 to this message.
    if (found == formats.end()) {
      push_message(messages_, MessageId::DDS3005, record, format.name, *format.format);
      return;
    }
    format.fields = found->fields;
    // The copied record numbers belong to the other file's source; messages about these fields
    // must point into this one.
    for (FieldDef& f : format.fields) f.record = record;
  }

  void key_line(const SourceLine& line) {
    if (!format_) return push_message(messages_, MessageId::DDS1022, line.record, "key");
    // With REFACCPTH the access path comes from another file, so a key line of its own is refused.
    if (keywords_.refaccpth) return push_message(messages_, MessageId::DDS1028, line.record);
    // A key may name a field that could not be looked up. A placeholder is added before
    // compile_key_spec receives the format, so the name is among its fields. The name set keeps it
    // to one placeholder when the same field is named twice.
    if (fields_unknown_ && line.name)
      if (auto name = parse_unquoted_name(*line.name); name && !field_names_.contains(*name)) {
        format_->fields.push_back(undescribed_field(*name, line.record));
        field_names_.insert(*name);
      }
    auto key = compile_key_spec(line, *format_, keywords_.altseq.has_value(), false, messages_);
    // Set even when the key was refused, so a field line after it still gets DDS1023.
    keys_seen_ = true;
    if (key) format_->keys.push_back(*key);
  }

  void field_line(const SourceLine& line) {
    if (!format_) return push_message(messages_, MessageId::DDS1022, line.record, "field");
    if (keys_seen_) return push_message(messages_, MessageId::DDS1023, line.record, line.name.value_or(""));
    if (format_->format) return push_message(messages_, MessageId::DDS1027, line.record);
    auto name = field_spec_name(line, messages_);
    if (!name) return;
    // The keywords are sorted into slots first because REFFLD, like the reference mark on the
    // line, decides whether the field starts from a copy or from its own columns.
    FieldKeywordSet set = classify_field_keywords(line.keywords, false, messages_);
    std::optional<FieldDef> prepared =
        set[FieldSlot::REFFLD] || line.reference ? referenced_field(line, *name, set) : own_columns(line, *name);
    if (!prepared) return;
    // The name is entered only after the field has compiled, so a refused field does not block a
    // later one of the same name. Of two good fields the first stays.
    std::optional<FieldDef> field = compile_field(line, std::move(*prepared), *name, set, messages_);
    if (!field) return;
    // The names seen in this format, so a format of many fields is checked in n log n, not n².
    if (!field_names_.insert(*name).second) return push_message(messages_, MessageId::DDS1003, line.record, *name);
    format_->fields.push_back(std::move(*field));
  }

  // A field described by positions 30-37 of its own line.
  std::optional<FieldDef> own_columns(const SourceLine& line, const DdsName& name) {
    FieldDef field;
    if (!line.data_type) {
      // With no data type the decimal positions decide: packed decimal when they are given,
      // character when not.
      field.type = line.decimals ? DataType::P : DataType::A;
    } else if (auto type = database_type_for_letter(*line.data_type)) {
      field.type = *type;
    } else {
      std::string letter;
      support::append_utf8(letter, *line.data_type);
      push_message(messages_, MessageId::DDS0112, line.record, letter);
      return std::nullopt;
    }
    // Date, time and timestamp fields may leave the length blank, which is stored as 0 below; the
    // other types must give one.
    bool dated = field.type == DataType::L || field.type == DataType::T || field.type == DataType::Z;
    if (!line.length && !dated) {
      push_message(messages_, MessageId::DDS1004, line.record, name);
      return std::nullopt;
    }
    field.length = line.length.value_or(0);
    field.decimals = decimal_positions_for_type(line, name, field.type, messages_);
    return field;
  }

  // A field defined by REFFLD or by R in position 29: a copy of the referenced field with the
  // line's columns over it.
  std::optional<FieldDef> referenced_field(const SourceLine& line, const DdsName& name, const FieldKeywordSet& set) {
    const auto& reffld = set[FieldSlot::REFFLD];
    // With only the reference mark and no REFFLD, the field looked up has the same name as the one
    // being defined.
    DdsName referenced = name;
    std::optional<DdsName> format_name;
    std::optional<FileRef> file;
    bool this_source = false;
    if (reffld) {
      if (!check_param_count(*reffld, 1, 2, messages_)) return std::nullopt;
      const KeywordParam& first = reffld->params[0];
      if (!first.is_word()) {
        report_param_invalid(*reffld, 0, "must be a field name", messages_);
        return std::nullopt;
      }
      std::string_view text = first.text;
      std::size_t slash = text.find('/');
      // "FMT/QTY" gives the field QTY and the format FMT; without a slash the whole word is the
      // field.
      auto field_part = parse_unquoted_name(slash == std::string_view::npos ? text : text.substr(slash + 1));
      if (!field_part) {
        report_param_invalid(*reffld, 0, field_part.error(), messages_);
        return std::nullopt;
      }
      if (slash != std::string_view::npos) {
        auto format_part = parse_unquoted_name(text.substr(0, slash));
        if (!format_part) {
          report_param_invalid(*reffld, 0, format_part.error(), messages_);
          return std::nullopt;
        }
        format_name = *format_part;
      }
      referenced = *field_part;
      if (reffld->params.size() == 2 && reffld->params[1].is_word()) {
        const std::string& second = reffld->params[1].text;
        if (second == "*SRC") {
          this_source = true;
        } else {
          auto parsed = parse_qualified_name(second);
          if (!parsed) {
            report_param_invalid(*reffld, 1, parsed.error(), messages_);
            return std::nullopt;
          }
          file = *parsed;
        }
      }
    }
    // Where to look is settled in order: what REFFLD names, then the file of REF, then this source
    // for a REFFLD with one parameter. The mark alone, without REF, leaves nowhere to look and
    // gives DDS3003.
    bool from_ref = false;
    if (!this_source && !file) {
      if (keywords_.ref) {
        file = file_only(keywords_.ref->file);
        from_ref = true;
      } else if (reffld && reffld->params.size() == 1) {
        // A REFFLD that names no file, in a file without REF, refers to this source.
        this_source = true;
      } else {
        push_message(messages_, MessageId::DDS3003, line.record, name);
        return std::nullopt;
      }
    }
    FieldDef field;
    if (this_source) {
      const auto& fields = format_->fields;
      // Only fields already accepted are in the list, so a field can refer to an earlier one but
      // not to itself or to one further down.
      auto found = std::find_if(fields.rbegin(), fields.rend(), [&](const FieldDef& f) { return f.name == referenced; });
      if (found == fields.rend()) {
        push_message(messages_, MessageId::DDS3006, line.record, name, referenced);
        return std::nullopt;
      }
      field = *found;
      // Replaces any origin copied along with the field; the empty file marks a reference within
      // this source.
      field.reference = FieldReference{std::nullopt, referenced, std::nullopt};
    } else {
      // The format on REF belongs to REF's file, so it must not be applied to a file named by
      // REFFLD. A format written in REFFLD itself goes first.
      if (!format_name && from_ref) format_name = keywords_.ref->file.format;
      auto found = field_of_file(line.record, *file, format_name, referenced);
      if (!found) return std::nullopt;
      field = std::move(*found);
    }
    // Comes after the copy so that the line's own columns win, whichever way the field was found,
    // placeholders included.
    apply_field_columns(line, name, field, messages_);
    return field;
  }

  // The first field named referenced in the file's record formats (only the named one when a
  // format is given), with its origin recorded; undescribed when the file is out of reach.
  std::optional<FieldDef> field_of_file(std::size_t record, const FileRef& file, const std::optional<DdsName>& format_name,
                                        const DdsName& referenced) {
    auto described = files_.resolve(record, file, messages_);
    if (!described) {
      // Returned as a normal result, so the field stays in the format and later keys and
      // references can still find its name.
      FieldDef unknown = undescribed_field(referenced, record);
      unknown.reference = FieldReference{file, referenced, format_name};
      return unknown;
    }
    auto formats = described->record_formats();
    if (format_name) {
      auto it = std::find_if(formats.begin(), formats.end(), [&](const RecordFormat& f) { return f.name == *format_name; });
      if (it == formats.end()) {
        push_message(messages_, MessageId::DDS3005, record, *format_name, file);
        return std::nullopt;
      }
      // Narrowing the span to the named format lets the loop below serve both cases.
      formats = formats.subspan(static_cast<std::size_t>(it - formats.begin()), 1);
    }
    for (const RecordFormat& format : formats)
      for (const FieldDef& f : format.fields)
        if (f.name == referenced) {
          FieldDef copy = f;
          // Records the format where the field was found, even if none was asked for.
          copy.reference = FieldReference{file, referenced, format.name};
          return copy;
        }
    push_message(messages_, MessageId::DDS3001, record, referenced, file);
    return std::nullopt;
  }

  // The order of steps matters: the access path is copied before the key checks so that they see
  // its result, and the severity is tested last so that each message pushed here counts.
  PhysicalCompile finish(std::span<const SourceRecord> records) {
    PhysicalCompile out;
    if (!format_) {
      push_message(messages_, MessageId::DDS1001, std::nullopt);
      if (listing_) out.listing = write_listing(records, nullptr, messages_, *listing_, kPhysicalFileType);
      return out;
    }
    RecordFormat& format = *format_;
    if (keywords_.refaccpth)
      copy_access_path(format, std::nullopt, keywords_.refaccpth->record, file_only(keywords_.refaccpth->file), files_,
                       messages_);
    // The sum is kept in 64 bits and clamped only when stored, so an oversized record cannot wrap
    // round to a small length that passes the limit. Storage lengths 10, 4 and 8 give offsets 0,
    // 10 and 14 and a record length of 22.
    std::uint64_t offset = 0;
    for (FieldDef& f : format.fields) {
      f.offset = static_cast<std::uint32_t>(std::min<std::uint64_t>(offset, UINT32_MAX));
      offset += f.storage_length;
    }
    format.record_length = static_cast<std::uint32_t>(std::min<std::uint64_t>(offset, UINT32_MAX));
    // Placeholders are added only by keys, so a format with unknown fields may well be empty here
    // without being wrong.
    if (format.fields.empty() && !fields_unknown_) push_message(messages_, MessageId::DDS1031, format.record, format.name);
    if (format.fields.size() > kMaxFields) push_message(messages_, MessageId::DDS1024, format.record, kMaxFields);
    if (offset > kMaxRecordLength) push_message(messages_, MessageId::DDS1018, format.record, offset, kMaxRecordLength);
    check_key_limits(format, messages_);
    if (format.keys.empty()) {
      if (keywords_.unique) push_message(messages_, MessageId::DDS1011, keywords_.unique->record, "UNIQUE");
      if (keywords_.arrival)
        push_message(messages_, MessageId::DDS1011, keywords_.arrival->record, arrival_order_name(keywords_.arrival->order));
    }
    // The format is moved away, so it must not be read below through format or format_; the
    // keywords are copied because the listing still uses them.
    DdsFile file{PhysicalFile{std::move(format), keywords_}};
    // The listing shows the compiled format, also when the file is dropped below.
    if (listing_) {
      // The listing model keeps a pointer to this format, so the file may be moved into the result
      // only after write_listing has returned.
      const RecordFormat& compiled = std::get<PhysicalFile>(file.contents).format;
      std::optional<UniqueNulls> unique;
      if (keywords_.unique) unique = keywords_.unique->nulls;
      std::optional<ArrivalOrder> arrival;
      if (keywords_.arrival) arrival = keywords_.arrival->order;
      ListingModel model;
      model.formats.push_back(FormatListing{{}, describe_access_path(compiled, unique, arrival, keywords_.altseq), &compiled});
      out.listing = write_listing(records, &model, messages_, *listing_, kPhysicalFileType);
    }
    // Looks at the whole message list, so a message of severity 2 that the caller had in it before
    // this compilation drops the file too.
    if (highest_severity(messages_) < 2) out.file = std::move(file);
    return out;
  }

  ReferencedFiles files_;
  Messages& messages_;
  const ListingHeader* listing_; // none: no listing
  // Filled as the keyword lines are met, so a field sees only a REF that was read before it.
  FileKeywords keywords_;
  std::optional<RecordFormat> format_;
  std::set<DdsName> field_names_; // the field names of format_
  bool fields_unknown_ = false;   // format_'s fields lie in a FORMAT file out of reach
  bool keys_seen_ = false;
  // Set by a refused record format line and cleared by an accepted one; while set, field, key and
  // other specification lines are ignored.
  bool skip_ = false;
};

} // namespace

PhysicalCompile compile_physical_file(std::span<const SourceRecord> records, const FileResolver& resolver,
                                      Messages& messages, const ListingHeader* listing) {
  return PhysicalCompiler(resolver, messages, listing).run(records);
}

} // namespace dds
