/*
 * Turns a compiled logical file into the lines that write_listing prints. The lines of a format
 * are gathered in a fixed order: files, joins, field sources, then select/omit rules, with the
 * access-path summary kept apart. Uniqueness, arrival order and ALTSEQ belong to the file, so they
 * are read from its keywords and repeated for each format. File numbers are 0-based in the model
 * and shown from 1, which makes the numbers in join and source lines agree with the files line.
 */
#include "dds/listing/logical_listing.hpp"

#include <fmt/format.h>

#include "dds/listing/listing_text.hpp"

namespace dds {

namespace {

// Puts the separator between items only; an empty list gives an empty string. The flag decides
// rather than out.empty(), so a first item shown as empty text is still followed by a separator.
template <class Items, class Show>
std::string joined(const Items& items, std::string_view separator, Show show) {
  std::string out;
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += separator;
    first = false;
    out += show(item);
  }
  return out;
}

std::string files_line(const RecordFormat& format) {
  std::string out = format.based_on == BasedOn::Jfile ? "Join of " : "Based on ";
  for (std::size_t i = 0; i < format.files.size(); ++i) {
    if (i) out += ", ";
    // A file with no matching entry in based_on_formats gets empty parentheses; the size test
    // prevents a read past the end of the shorter list.
    std::string taken = i < format.based_on_formats.size() ? name_text(format.based_on_formats[i]) : std::string();
    out += fmt::format("{} {} ({})", i + 1, format.files[i], taken);
  }
  return out;
}

std::string join_line(const JoinSpec& join) {
  // With from 0, to 1 and one pair of fields A and B this gives "Join 1 to 2 on A = B".
  std::string out = fmt::format("Join {} to {} on {}", join.from + 1, join.to + 1,
                                joined(join.fields, ", ", [](const JoinPair& p) { return fmt::format("{} = {}", p.from, p.to); }));
  if (join.dupseq) out += fmt::format("; duplicates by {}{}", *join.dupseq, join.dupseq_descending ? " descending" : "");
  return out;
}

// Nothing for a field taken under its own name.
std::optional<std::string> source_line(const FieldDef& field, const FieldSource& source) {
  if (const auto* from = std::get_if<FromField>(&source)) {
    if (from->field == field.name) return std::nullopt;
    return fmt::format("{} renames {} of file {}", field.name, from->field, from->file + 1);
  }
  if (const auto* concat = std::get_if<ConcatSource>(&source))
    return fmt::format("{} = CONCAT({}) of file {}", field.name,
                       joined(concat->fields, " ", [](const DdsName& n) { return name_text(n); }), concat->file + 1);
  // The last alternative is taken without a test, so a new kind of FieldSource needs its own
  // branch above; otherwise std::get throws std::bad_variant_access here.
  const auto& sst = std::get<SubstringSource>(source);
  return fmt::format("{} = SST({} {} {}) of file {}", field.name, sst.field, sst.start, sst.length, sst.file + 1);
}

std::string condition_text(const SelectOmitCondition& c) {
  struct Visit {
    std::string operator()(const Comparison& comp) const {
      return fmt::format("COMP({} {})", relational_operator_text(comp.op), condition_value_display(comp.value));
    }
    std::string operator()(const ValueRange& range) const {
      return fmt::format("RANGE({} {})", condition_value_display(range.low), condition_value_display(range.high));
    }
    std::string operator()(const ValuesList& values) const {
      return fmt::format("VALUES({})", joined(values.values, " ", condition_value_display));
    }
  };
  // std::visit needs Visit to accept each alternative of the test, so a new kind of test does not
  // compile until it has an overload.
  return fmt::format("{} {}", c.field, std::visit(Visit{}, c.test));
}

std::string select_omit_line(const SelectOmit& s) {
  std::string out = s.select ? "Select" : "Omit";
  if (s.all) return out + " ALL";
  // Gives, for example, "Omit A COMP(EQ 1) AND B COMP(GT 2)".
  for (std::size_t i = 0; i < s.conditions.size(); ++i) out += (i ? " AND " : " ") + condition_text(s.conditions[i]);
  return out;
}

} // namespace

ListingModel logical_listing_model(const LogicalFile& file) {
  ListingModel model;
  if (file.keywords.dynslt) model.file_keywords.emplace_back("Select/omit at read time (DYNSLT)");
  if (file.keywords.jdftval) model.file_keywords.emplace_back("Default values for unmatched join records (JDFTVAL)");
  std::optional<UniqueNulls> unique;
  if (file.keywords.unique) unique = file.keywords.unique->nulls;
  std::optional<ArrivalOrder> arrival;
  if (file.keywords.arrival) arrival = file.keywords.arrival->order;
  for (const RecordFormat& format : file.formats) {
    FormatListing listing;
    // Points into file.formats, so the loop variable must stay a reference; a copy would leave the
    // pointer dangling after the iteration.
    listing.format = &format;
    if (format.based_on != BasedOn::None) listing.keywords.push_back(files_line(format));
    for (const JoinSpec& join : format.joins) listing.keywords.push_back(join_line(join));
    // Fields and sources are parallel lists matched by index; the loop ends with the shorter one.
    for (std::size_t i = 0; i < format.fields.size() && i < format.sources.size(); ++i)
      if (auto line = source_line(format.fields[i], format.sources[i])) listing.keywords.push_back(std::move(*line));
    for (const SelectOmit& s : format.select_omits) listing.keywords.push_back(select_omit_line(s));
    listing.access_path = describe_access_path(format, unique, arrival, file.keywords.altseq);
    model.formats.push_back(std::move(listing));
  }
  return model;
}

} // namespace dds
