#include "dds/compile/logical_file.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "dds/compile/compile_field.hpp"
#include "dds/compile/copy_access_path.hpp"
#include "dds/compile/field_keywords.hpp"
#include "dds/compile/file_level.hpp"
#include "dds/compile/key_spec.hpp"
#include "dds/compile/keyword_checks.hpp"
#include "dds/compile/param_readers.hpp"
#include "dds/compile/reference_file.hpp"
#include "dds/compile/select_omit.hpp"
#include "dds/compile/spec_names.hpp"
#include "dds/names/parse_name.hpp"
#include "support/unsigned_number.hpp"

namespace dds {

namespace {

constexpr std::size_t kMaxFields = 8000;
constexpr std::uint64_t kMaxRecordLength = 32766;
constexpr std::size_t kMaxFiles = 32;

std::string_view kind_word(NameType type) {
  switch (type) {
  case NameType::Key: return "key";
  case NameType::Join: return "join";
  case NameType::Select: return "select";
  case NameType::Omit: return "omit";
  case NameType::Help: return "help";
  default: return "field";
  }
}

const FieldDef* field_named(const RecordFormat& format, const DdsName& name) {
  auto it = std::find_if(format.fields.begin(), format.fields.end(), [&](const FieldDef& f) { return f.name == name; });
  return it == format.fields.end() ? nullptr : &*it;
}

enum class Phase { Fields, Keys, SelectOmit };

// The format being compiled with what it reads of its based-on files.
struct OpenFormat {
  RecordFormat format;
  std::vector<std::shared_ptr<const DdsFile>> described; // keeps the based-on formats alive
  std::vector<const RecordFormat*> based;                // the first format of each file
  Phase phase = Phase::Fields;
  bool field_seen = false;
  bool defaults_taken = false;
  // A based-on file is out of reach: fields are read by their names alone.
  bool undescribed = false;
  // The format's fields are those of a file out of reach (its default fields, or FORMAT's):
  // keys and select/omit lines may name any field.
  bool fields_unknown = false;

  bool join() const { return format.based_on == BasedOn::Jfile; }
};

struct Found {
  std::size_t file;
  const FieldDef* field; // none in a format whose based-on files are out of reach
};

class LogicalCompiler {
public:
  LogicalCompiler(const FileResolver& resolver, Messages& messages) : files_(resolver), messages_(messages) {}

  std::optional<DdsFile> run(std::span<const SourceLine> lines) {
    for (const SourceLine& line : lines) compile_line(line);
    close();
    return finish();
  }

private:
  void compile_line(const SourceLine& line) {
    if (line.keywords_only) return compile_file_keywords(keywords_, line.keywords, true, messages_);
    if (line.name_type == NameType::Record) {
      close();
      return record_format(line);
    }
    if (!open_) return push_message(messages_, MessageId::DDS1022, line.record, kind_word(line.name_type));
    switch (line.name_type) {
    case NameType::None:
      if (open_->phase == Phase::Fields) return field_line(line);
      if (open_->phase == Phase::Keys) return push_message(messages_, MessageId::DDS1023, line.record, line.name.value_or(""));
      name_unknown_field(line);
      return compile_and_line(line, open_->format, messages_);
    case NameType::Key: return key_line(line);
    case NameType::Join: return join_line(line);
    case NameType::Select:
    case NameType::Omit:
      if (open_->phase != Phase::SelectOmit) {
        default_fields();
        open_->phase = Phase::SelectOmit;
      }
      name_unknown_field(line);
      return compile_select_omit_line(line, open_->format, messages_);
    default: return push_message(messages_, MessageId::DDS1013, line.record, "help", "logical");
    }
  }

  // --- record format lines ---

  void record_format(const SourceLine& line) {
    auto name = require_spec_name(line, "record format", messages_);
    if (!name) return;
    if (has_columns_29_to_38(line)) push_message(messages_, MessageId::DDS0117, line.record, "record format");
    check_database_positions(line, messages_);
    OpenFormat open;
    RecordFormat& f = open.format;
    f.name = *name;
    f.record = line.record;
    const DdsKeyword* accepted = nullptr;
    for (const DdsKeyword& k : line.keywords) {
      if (k.name == "TEXT") {
        if (f.text) push_message(messages_, MessageId::DDS0208, k.record, k.name);
        else if (check_param_count(k, 1, 1, messages_))
          if (auto text = quoted_text_param(k, 50, messages_)) f.text = std::move(*text);
      } else if (k.name == "PFILE" || k.name == "JFILE") {
        if (accepted) {
          if (accepted->name == k.name) push_message(messages_, MessageId::DDS0208, k.record, k.name);
          else push_message(messages_, MessageId::DDS0210, k.record, k.name, accepted->name);
          continue;
        }
        if (!check_param_count(k, 1, kMaxFiles, messages_)) continue;
        std::vector<FileRef> files;
        for (std::size_t i = 0; i < k.params.size(); ++i) {
          auto file = file_name_param(k, i, messages_);
          if (!file) break;
          files.push_back(*file);
        }
        if (files.size() != k.params.size()) continue;
        if (k.name == "JFILE" && files.size() < 2) {
          push_message(messages_, MessageId::DDS4004, k.record);
          continue;
        }
        f.files = std::move(files);
        f.based_on = k.name == "PFILE" ? BasedOn::Pfile : BasedOn::Jfile;
        accepted = &k;
      } else if (k.name == "FORMAT") {
        if (f.format) push_message(messages_, MessageId::DDS0208, k.record, k.name);
        else if (check_param_count(k, 1, 1, messages_))
          if (auto file = file_name_param(k, 0, messages_)) f.format = *file;
      } else {
        refuse_keyword(k, "record", true, messages_);
      }
    }
    if (!accepted) return push_message(messages_, MessageId::DDS4001, line.record);
    for (const FileRef& file : f.files) {
      auto described = files_.resolve(line.record, file, messages_);
      if (!described) {
        // Reported once; the format stays open and reads its fields by name.
        open.undescribed = true;
        continue;
      }
      auto formats = described->record_formats();
      if (formats.empty()) return push_message(messages_, MessageId::DDS3005, line.record, "", file);
      open.based.push_back(&formats.front());
      f.based_on_formats.push_back(formats.front().name);
      open.described.push_back(std::move(described));
    }
    if (open.undescribed) {
      open.based.clear();
      f.based_on_formats.clear();
      open.described.clear();
    }
    if (f.format) shared_fields(open, line.record);
    open_ = std::move(open);
  }

  void shared_fields(OpenFormat& open, std::size_t record) {
    RecordFormat& f = open.format;
    auto described = files_.resolve(record, *f.format, messages_);
    if (!described) {
      open.fields_unknown = true;
      return;
    }
    auto formats = described->record_formats();
    auto shared = std::find_if(formats.begin(), formats.end(), [&](const RecordFormat& r) { return r.name == f.name; });
    if (shared == formats.end()) return push_message(messages_, MessageId::DDS3005, record, f.name, *f.format);
    for (const FieldDef& field : shared->fields) {
      if (!open.undescribed && !field_named(*open.based[0], field.name)) {
        push_message(messages_, MessageId::DDS4003, record, field.name, f.files[0]);
        continue;
      }
      f.fields.push_back(field);
      f.fields.back().record = record;
      f.sources.push_back(FromField{field.name, 0});
    }
  }

  // In a format whose fields are not known, the field a key, select/omit or AND line names, kept
  // by its name when the format does not have it yet.
  void name_unknown_field(const SourceLine& line) {
    OpenFormat& o = *open_;
    if (!o.fields_unknown || !line.name) return;
    auto name = parse_unquoted_name(*line.name);
    if (!name || field_named(o.format, *name)) return;
    o.format.fields.push_back(undescribed_field(*name, line.record));
    o.format.sources.push_back(FromField{*name, 0});
  }

  // All fields of the first based-on file, once, when the format has no field lines of its own.
  void default_fields() {
    OpenFormat& o = *open_;
    if (o.defaults_taken || o.field_seen || o.format.format) return;
    o.defaults_taken = true;
    if (o.undescribed) {
      o.fields_unknown = true;
      return;
    }
    for (const FieldDef& field : o.based[0]->fields) {
      o.format.fields.push_back(field);
      o.format.sources.push_back(FromField{field.name, 0});
    }
  }

  // --- fields ---

  std::optional<Found> find_based_on_field(const DdsName& name, std::optional<std::size_t> jref, std::size_t record) {
    const OpenFormat& o = *open_;
    const auto& files = o.format.files;
    if (o.undescribed) return Found{jref.value_or(0), nullptr};
    if (jref) {
      if (const FieldDef* f = field_named(*o.based[*jref], name)) return Found{*jref, f};
      push_message(messages_, MessageId::DDS4003, record, name, files[*jref]);
      return std::nullopt;
    }
    if (o.join()) {
      std::optional<Found> found;
      std::size_t matches = 0;
      for (std::size_t i = 0; i < o.based.size(); ++i)
        if (const FieldDef* f = field_named(*o.based[i], name)) {
          if (!found) found = Found{i, f};
          ++matches;
        }
      if (matches == 0) push_message(messages_, MessageId::DDS4003, record, name, "the JFILE files");
      else if (matches > 1) push_message(messages_, MessageId::DDS4007, record, name);
      return matches == 1 ? found : std::nullopt;
    }
    const FieldDef* first = field_named(*o.based[0], name);
    if (!first) {
      push_message(messages_, MessageId::DDS4003, record, name, files[0]);
      return std::nullopt;
    }
    bool everywhere = true;
    for (std::size_t i = 1; i < o.based.size(); ++i)
      if (!field_named(*o.based[i], name)) {
        push_message(messages_, MessageId::DDS4003, record, name, files[i]);
        everywhere = false;
      }
    if (!everywhere) return std::nullopt;
    return Found{0, first};
  }

  void field_line(const SourceLine& line) {
    OpenFormat& o = *open_;
    if (o.format.format) return push_message(messages_, MessageId::DDS1027, line.record);
    o.field_seen = true;
    auto name = field_spec_name(line, messages_);
    if (!name) return;
    FieldKeywordSet set = classify_field_keywords(line.keywords, true, messages_);
    auto exclusive = collect_present_keywords(set, {FieldSlot::RENAME, FieldSlot::CONCAT, FieldSlot::SST});
    if (exclusive.size() > 1)
      return push_message(messages_, MessageId::DDS0210, exclusive[1]->record, exclusive[1]->name, exclusive[0]->name);
    std::optional<std::size_t> jref;
    if (const auto& k = set[FieldSlot::JREF]) {
      if (!o.join()) {
        refuse_keyword(*k, "field", true, messages_);
      } else if (check_param_count(*k, 1, 1, messages_)) {
        jref = file_number_param(*k, 0, o.format.files);
        if (!jref) return push_message(messages_, MessageId::DDS4006, k->record, parameter_display(k->params[0]));
      }
    }
    std::optional<std::pair<FieldDef, FieldSource>> start;
    if (const auto& k = set[FieldSlot::CONCAT]) start = concat(*k, *name, jref, line.record);
    else if (const auto& k = set[FieldSlot::SST]) start = substring(*k, *name, jref, line.record);
    else if (const auto& k = set[FieldSlot::RENAME]) start = renamed(*k, jref, line.record);
    else if (auto found = find_based_on_field(*name, jref, line.record))
      start = std::pair{found->field ? *found->field : undescribed_field(*name, line.record),
                        FieldSource{FromField{*name, found->file}}};
    if (!start) return;
    const FieldFile file = o.join() ? FieldFile::Join : FieldFile::Logical;
    apply_field_columns(line, *name, start->first, messages_);
    std::optional<FieldDef> field = compile_field(line, std::move(start->first), *name, set, messages_, file);
    if (!field) return;
    if (field_named(o.format, *name)) return push_message(messages_, MessageId::DDS1003, line.record, *name);
    o.format.fields.push_back(std::move(*field));
    o.format.sources.push_back(std::move(start->second));
  }

  std::optional<std::pair<FieldDef, FieldSource>> concat(const DdsKeyword& k, const DdsName& name,
                                                         std::optional<std::size_t> jref, std::size_t record) {
    if (!check_param_count(k, 2, 100, messages_)) return std::nullopt;
    ConcatSource source;
    bool all_zoned = true;
    std::uint64_t digits = 0, bytes = 0;
    for (std::size_t i = 0; i < k.params.size(); ++i) {
      const KeywordParam& p = k.params[i];
      std::optional<DdsName> part;
      if (p.is_word())
        if (auto parsed = parse_unquoted_name(p.text)) part = *parsed;
      if (!part) {
        report_param_invalid(k, i, "must be a field name", messages_);
        return std::nullopt;
      }
      auto found = find_based_on_field(*part, jref, record);
      if (!found) return std::nullopt;
      if (!found->field) {
        source.fields.push_back(*part);
        continue;
      }
      if (i > 0 && found->file != source.file) {
        report_param_invalid(k, i, "every CONCAT field must come from one file", messages_);
        return std::nullopt;
      }
      DataType t = found->field->type;
      if (t != DataType::A && t != DataType::H && t != DataType::S && t != DataType::P && t != DataType::B) {
        push_message(messages_, MessageId::DDS4016, k.record, name, *part, data_type_letter(t));
        return std::nullopt;
      }
      source.file = found->file;
      source.fields.push_back(*part);
      all_zoned = all_zoned && t == DataType::S;
      digits += found->field->length;
      bytes += storage_bytes(t, found->field->length, found->field->double_precision);
    }
    if (open_->undescribed) return std::pair{undescribed_field(name, record), FieldSource{std::move(source)}};
    FieldDef field;
    field.type = all_zoned ? DataType::S : DataType::A;
    field.length = static_cast<std::uint32_t>(std::min<std::uint64_t>(all_zoned ? digits : bytes, UINT32_MAX));
    return std::pair{field, FieldSource{std::move(source)}};
  }

  std::optional<std::pair<FieldDef, FieldSource>> substring(const DdsKeyword& k, const DdsName& name,
                                                            std::optional<std::size_t> jref, std::size_t record) {
    if (!check_param_count(k, 2, 3, messages_)) return std::nullopt;
    std::optional<DdsName> based;
    if (k.params[0].is_word())
      if (auto parsed = parse_unquoted_name(k.params[0].text)) based = *parsed;
    if (!based) {
      report_param_invalid(k, 0, "must be a field name", messages_);
      return std::nullopt;
    }
    auto start = number_param(k, 1, messages_);
    if (!start) return std::nullopt;
    auto found = find_based_on_field(*based, jref, record);
    if (!found) return std::nullopt;
    if (!found->field) return undescribed_substring(k, name, *based, *start, found->file, record);
    DataType t = found->field->type;
    if (t != DataType::A && t != DataType::H && t != DataType::G && t != DataType::S) {
      push_message(messages_, MessageId::DDS4024, k.record, name, *based, data_type_letter(t));
      return std::nullopt;
    }
    std::int64_t whole = found->field->length;
    std::int64_t length = whole - static_cast<std::int64_t>(*start) + 1;
    if (k.params.size() == 3) {
      auto given = number_param(k, 2, messages_);
      if (!given) return std::nullopt;
      length = *given;
    }
    std::int64_t first = *start;
    if (first < 1 || length < 1 || first + length - 1 > whole) {
      push_message(messages_, MessageId::DDS4015, k.record, name, *based, whole);
      return std::nullopt;
    }
    FieldDef field;
    field.type = t == DataType::G ? DataType::G : DataType::A;
    field.length = static_cast<std::uint32_t>(length);
    return std::pair{field, FieldSource{SubstringSource{*based, static_cast<std::uint32_t>(first),
                                                        static_cast<std::uint32_t>(length), found->file}}};
  }

  // SST of a field without description: the start and a given length are checked alone.
  std::optional<std::pair<FieldDef, FieldSource>> undescribed_substring(const DdsKeyword& k, const DdsName& name,
                                                                        const DdsName& based, std::uint64_t start,
                                                                        std::size_t file, std::size_t record) {
    std::uint64_t length = 0;
    if (k.params.size() == 3) {
      auto given = number_param(k, 2, messages_);
      if (!given) return std::nullopt;
      length = *given;
    }
    if (start < 1 || (k.params.size() == 3 && length < 1)) {
      report_param_invalid(k, start < 1 ? 1 : 2, "must be 1 or more", messages_);
      return std::nullopt;
    }
    return std::pair{undescribed_field(name, record),
                     FieldSource{SubstringSource{based, static_cast<std::uint32_t>(std::min<std::uint64_t>(start, UINT32_MAX)),
                                                 static_cast<std::uint32_t>(std::min<std::uint64_t>(length, UINT32_MAX)),
                                                 file}}};
  }

  std::optional<std::pair<FieldDef, FieldSource>> renamed(const DdsKeyword& k, std::optional<std::size_t> jref,
                                                          std::size_t record) {
    auto based = single_name_param(k, messages_);
    if (!based) return std::nullopt;
    auto found = find_based_on_field(*based, jref, record);
    if (!found) return std::nullopt;
    return std::pair{found->field ? *found->field : undescribed_field(*based, record),
                     FieldSource{FromField{*based, found->file}}};
  }

  // --- keys and joins ---

  void key_line(const SourceLine& line) {
    OpenFormat& o = *open_;
    if (o.phase == Phase::SelectOmit) return push_message(messages_, MessageId::DDS4022, line.record);
    default_fields();
    o.phase = Phase::Keys;
    if (keywords_.refaccpth) return push_message(messages_, MessageId::DDS1028, line.record);
    if (line.name == "*NONE") {
      if (!o.format.keys.empty() || o.format.no_keys) push_message(messages_, MessageId::DDS4019, line.record);
      o.format.no_keys = true;
      return;
    }
    if (o.format.no_keys) return push_message(messages_, MessageId::DDS4019, line.record);
    name_unknown_field(line);
    auto key = compile_key_spec(line, o.format, keywords_.altseq.has_value(), true, messages_);
    if (!key) return;
    // Without the based-on files it is not known which one an unqualified field comes from.
    if (o.join() && !o.undescribed && source_file(o.format.sources[key->field]) != 0)
      return push_message(messages_, MessageId::DDS4018, line.record, key->name);
    o.format.keys.push_back(*key);
  }

  void join_line(const SourceLine& line) {
    OpenFormat& o = *open_;
    if (!o.join()) return push_message(messages_, MessageId::DDS4005, line.record);
    if (has_columns_29_to_38(line)) push_message(messages_, MessageId::DDS0117, line.record, "join");
    check_database_positions(line, messages_);
    const auto& files = o.format.files;
    JoinSpec join;
    join.record = line.record;
    bool join_seen = false, join_valid = false, dupseq_seen = false;
    for (const DdsKeyword& k : line.keywords) {
      if (k.name == "JOIN") {
        if (join_seen) {
          push_message(messages_, MessageId::DDS0208, k.record, k.name);
          continue;
        }
        join_seen = true;
        if (!check_param_count(k, 2, 2, messages_)) continue;
        auto from = file_number_param(k, 0, files);
        auto to = file_number_param(k, 1, files);
        if (from && to) {
          join.from = *from;
          join.to = *to;
          join_valid = true;
        } else {
          push_message(messages_, MessageId::DDS0206, k.record, k.name, keyword_display(k),
                       "use file numbers 1 to the JFILE count, or JFILE names");
        }
      } else if (k.name == "JFLD") {
        if (!check_param_count(k, 2, 2, messages_)) continue;
        auto from = field_name_param(k, 0, messages_);
        auto to = field_name_param(k, 1, messages_);
        if (from && to) join.fields.push_back(JoinPair{*from, *to});
      } else if (k.name == "JDUPSEQ") {
        if (dupseq_seen) {
          push_message(messages_, MessageId::DDS0208, k.record, k.name);
          continue;
        }
        dupseq_seen = true;
        if (!check_param_count(k, 1, 2, messages_)) continue;
        auto field = field_name_param(k, 0, messages_);
        if (!field) continue;
        bool descending = false;
        if (k.params.size() == 2 && k.params[1].is_word()) {
          if (k.params[1].text != "*DESCEND") {
            report_param_invalid(k, 1, "use *DESCEND", messages_);
            continue;
          }
          descending = true;
        }
        join.dupseq = *field;
        join.dupseq_descending = descending;
      } else {
        refuse_keyword(k, "join", true, messages_);
      }
    }
    if (files.size() > 2 && !join_valid) push_message(messages_, MessageId::DDS4025, line.record);
    if (join.fields.empty()) push_message(messages_, MessageId::DDS4026, line.record);
    if (o.undescribed) {
      o.format.joins.push_back(std::move(join));
      return;
    }
    for (const JoinPair& pair : join.fields) {
      if (!field_named(*o.based[join.from], pair.from))
        push_message(messages_, MessageId::DDS4003, line.record, pair.from, files[join.from]);
      if (!field_named(*o.based[join.to], pair.to))
        push_message(messages_, MessageId::DDS4003, line.record, pair.to, files[join.to]);
    }
    if (join.dupseq && !field_named(*o.based[join.to], *join.dupseq))
      push_message(messages_, MessageId::DDS4003, line.record, *join.dupseq, files[join.to]);
    o.format.joins.push_back(std::move(join));
  }

  // --- closing ---

  void close() {
    if (!open_) return;
    default_fields();
    bool fields_unknown = open_->fields_unknown;
    RecordFormat f = std::move(open_->format);
    open_.reset();
    if (f.based_on == BasedOn::Jfile && f.joins.size() + 1 != f.files.size())
      push_message(messages_, MessageId::DDS4021, f.record, f.files.size() - 1, f.joins.size());
    std::uint64_t offset = 0;
    for (FieldDef& field : f.fields) {
      field.offset = static_cast<std::uint32_t>(std::min<std::uint64_t>(offset, UINT32_MAX));
      offset += field.storage_length;
    }
    f.record_length = static_cast<std::uint32_t>(std::min<std::uint64_t>(offset, UINT32_MAX));
    if (f.fields.size() > kMaxFields) push_message(messages_, MessageId::DDS1024, f.record, kMaxFields);
    if (offset > kMaxRecordLength) push_message(messages_, MessageId::DDS1018, f.record, offset, kMaxRecordLength);
    if (f.fields.empty() && !fields_unknown) push_message(messages_, MessageId::DDS1031, f.record, f.name);
    check_key_limits(f, messages_);
    formats_.push_back(std::move(f));
  }

  std::optional<DdsFile> finish() {
    if (formats_.empty()) {
      push_message(messages_, MessageId::DDS1001, std::nullopt);
      return std::nullopt;
    }
    bool any_join = std::any_of(formats_.begin(), formats_.end(), [](const RecordFormat& f) { return f.based_on == BasedOn::Jfile; });
    if (any_join && formats_.size() > 1) push_message(messages_, MessageId::DDS4013, formats_[1].record);
    if (keywords_.refaccpth) {
      FileRef file = keywords_.refaccpth->file;
      for (RecordFormat& f : formats_) copy_access_path(f, std::nullopt, keywords_.refaccpth->record, file, files_, messages_);
    }
    bool any_keys = std::any_of(formats_.begin(), formats_.end(), [](const RecordFormat& f) { return !f.keys.empty(); });
    if (any_keys) {
      for (const RecordFormat& f : formats_)
        // K *NONE is how a format of a keyed file says it has no key fields.
        if (f.keys.empty() && !f.no_keys) push_message(messages_, MessageId::DDS4017, f.record, f.name);
    } else {
      if (keywords_.unique) push_message(messages_, MessageId::DDS1011, keywords_.unique->record, "UNIQUE");
      if (keywords_.arrival)
        push_message(messages_, MessageId::DDS1011, keywords_.arrival->record, arrival_order_name(keywords_.arrival->order));
    }
    if (keywords_.jdftval && !any_join) push_message(messages_, MessageId::DDS4027, *keywords_.jdftval);
    return DdsFile{LogicalFile{std::move(formats_), keywords_}};
  }

  ReferencedFiles files_;
  Messages& messages_;
  FileKeywords keywords_;
  std::vector<RecordFormat> formats_;
  std::optional<OpenFormat> open_;
};

} // namespace

std::optional<std::size_t> file_number_param(const DdsKeyword& keyword, std::size_t index,
                                             std::span<const FileRef> files) {
  if (index >= keyword.params.size() || !keyword.params[index].is_word()) return std::nullopt;
  const std::string& text = keyword.params[index].text;
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  bool numeric = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (numeric) {
    auto n = support::read_unsigned(text);
    if (!n || *n < 1 || *n > files.size()) return std::nullopt;
    return *n - 1;
  }
  for (std::size_t i = 0; i < files.size(); ++i)
    if (name_text(files[i].file) == text) return i;
  return std::nullopt;
}

std::string keyword_display(const DdsKeyword& keyword) {
  std::string out = keyword.name;
  if (keyword.params.empty()) return out;
  out += '(';
  for (std::size_t i = 0; i < keyword.params.size(); ++i) {
    if (i) out += ' ';
    out += parameter_display(keyword.params[i]);
  }
  return out + ')';
}

std::optional<DdsFile> compile_logical_file(std::span<const SourceLine> lines, const FileResolver& resolver,
                                            Messages& messages) {
  return LogicalCompiler(resolver, messages).run(lines);
}

} // namespace dds
