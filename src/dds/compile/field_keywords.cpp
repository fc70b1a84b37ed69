/*
 * Sorts the keywords of a field line into a set with one slot per keyword, and lays the line's
 * type, length and decimal columns over a field prepared beforehand. Two tables drive the sorting:
 * one gives the slot and the kinds of file that take the keyword, the other lists names accepted
 * without being stored. The column functions work separately from the set; they share the check
 * that ties decimal positions to a numeric type.
 */
#include "dds/compile/field_keywords.hpp"

#include <string>
#include <string_view>

#include "dds/compile/keyword_checks.hpp"
#include "support/utf8.hpp"

namespace dds {

namespace {

using support::utf8_of;

struct SlotName {
  std::string_view name;
  FieldSlot slot;
  enum Kinds { Both, PhysicalOnly, LogicalOnly } kinds = Both;
};

// Each name may have only one row, because slot_of stops at the first match even when that row's
// kind rules the keyword out. Row order is otherwise free, as the slot is written out in each row.
constexpr SlotName kSlotNames[] = {
    {"REFFLD", FieldSlot::REFFLD, SlotName::PhysicalOnly},
    {"COLHDG", FieldSlot::COLHDG},
    {"TEXT", FieldSlot::TEXT},
    {"ALIAS", FieldSlot::ALIAS},
    {"CCSID", FieldSlot::CCSID},
    {"VARLEN", FieldSlot::VARLEN},
    {"ALWNULL", FieldSlot::ALWNULL},
    {"DFT", FieldSlot::DFT},
    {"DATFMT", FieldSlot::DATFMT},
    {"DATSEP", FieldSlot::DATSEP},
    {"TIMFMT", FieldSlot::TIMFMT},
    {"TIMSEP", FieldSlot::TIMSEP},
    {"EDTCDE", FieldSlot::EDTCDE},
    {"EDTWRD", FieldSlot::EDTWRD},
    {"CHECK", FieldSlot::CHECK},
    {"VALUES", FieldSlot::VALUES},
    {"RANGE", FieldSlot::RANGE},
    {"COMP", FieldSlot::COMP},
    {"CMP", FieldSlot::COMP},
    {"FLTPCN", FieldSlot::FLTPCN},
    {"RENAME", FieldSlot::RENAME, SlotName::LogicalOnly},
    {"CONCAT", FieldSlot::CONCAT, SlotName::LogicalOnly},
    {"SST", FieldSlot::SST, SlotName::LogicalOnly},
    {"JREF", FieldSlot::JREF, SlotName::LogicalOnly},
};

// Field keywords of the host that the compile does not model: they serve the display files that
// refer to the field (a message for its validity check, a keyboard shift) or a logical file's
// translation of the field's value. Accepted as written.
struct Unmodelled {
  std::string_view name;
  bool logical_only;
};
constexpr Unmodelled kUnmodelled[] = {{"CHKMSGID", false}, {"REFSHIFT", false}, {"TRNTBL", true}};

// A false answer sends the keyword on to refuse_keyword, so TRNTBL is passed over in a logical
// file but refused in a physical one.
bool unmodelled(std::string_view name, bool logical) {
  for (const Unmodelled& u : kUnmodelled)
    if (u.name == name) return logical || !u.logical_only;
  return false;
}

std::optional<FieldSlot> slot_of(std::string_view name, bool logical) {
  for (const SlotName& s : kSlotNames) {
    if (s.name != name) continue;
    if (s.kinds == SlotName::PhysicalOnly && logical) return std::nullopt;
    if (s.kinds == SlotName::LogicalOnly && !logical) return std::nullopt;
    return s.slot;
  }
  return std::nullopt;
}

} // namespace

FieldKeywordSet classify_field_keywords(std::span<const DdsKeyword> keywords, bool logical, Messages& messages) {
  FieldKeywordSet set;
  for (const DdsKeyword& keyword : keywords) {
    auto slot = slot_of(keyword.name, logical);
    if (!slot) {
      if (!unmodelled(keyword.name, logical)) refuse_keyword(keyword, "field", logical, messages);
    } else if (set[*slot]) {
      // The first keyword wins. COMP and CMP share a slot, so CMP after COMP lands here too and is
      // reported under the name CMP.
      push_message(messages, MessageId::DDS0208, keyword.record, keyword.name);
    } else {
      set[*slot] = keyword;
    }
  }
  return set;
}

// The pointers lead into set itself, so they hold only while set lives and its slots are not
// reassigned.
std::vector<const DdsKeyword*> collect_present_keywords(const FieldKeywordSet& set,
                                                        std::initializer_list<FieldSlot> slots) {
  std::vector<const DdsKeyword*> present;
  for (FieldSlot slot : slots)
    if (set[slot]) present.push_back(&*set[slot]);
  return present;
}

std::uint8_t decimal_positions_for_type(const SourceLine& line, const DdsName& name, DataType type,
                                        Messages& messages) {
  if (!line.decimals) return 0;
  // A written 0 counts as an entry: on a type that is not numeric it is reported just like a 2,
  // although the result is 0 either way.
  if (is_numeric(type)) return *line.decimals;
  push_message(messages, MessageId::DDS1006, line.record, name,
               format_message("are not allowed for type {}", data_type_letter(type)));
  return 0;
}

std::optional<DataType> database_type_for_letter(char32_t letter) {
  // X, N, Q and C reach a database file only with the fields of referenced files.
  auto type = data_type_for_letter(letter);
  if (!type || *type == DataType::X || *type == DataType::N || *type == DataType::Q || *type == DataType::C)
    return std::nullopt;
  return type;
}

// Blank columns keep what the field came with, so a line can override only the length of a
// referenced field. The type is settled before the decimal positions, which are checked against
// it: over a field of type A, a line with P and 2 decimals passes because the type is already P by
// then. With a refused letter the earlier type stays and is the one checked against.
void apply_field_columns(const SourceLine& line, const DdsName& name, FieldDef& field, Messages& messages) {
  if (!field.described) {
    if (!line.data_type || !line.length) {
      // Without the description only the type letter and where decimal positions may stand
      // can be checked.
      std::optional<DataType> type;
      if (line.data_type) {
        type = database_type_for_letter(*line.data_type);
        if (!type) push_message(messages, MessageId::DDS0112, line.record, utf8_of(*line.data_type));
      }
      // Called only for its message; the value is dropped because the field stays undescribed.
      if (type && line.decimals) decimal_positions_for_type(line, name, *type, messages);
      return;
    }
    // A type and a length: the line describes the field itself.
    field.described = true;
  }
  if (line.data_type) {
    if (auto type = database_type_for_letter(*line.data_type)) field.type = *type;
    else push_message(messages, MessageId::DDS0112, line.record, utf8_of(*line.data_type));
  }
  if (line.length) field.length = *line.length;
  // The test on line.decimals matters: decimal_positions_for_type gives 0 for blank columns, which
  // would wipe out the decimals of a referenced field.
  if (line.decimals) field.decimals = decimal_positions_for_type(line, name, field.type, messages);
}

// Type, length and decimals keep their initial values and mean nothing until described becomes
// true, which apply_field_columns does when a line gives both a type and a length.
FieldDef undescribed_field(const DdsName& name, std::size_t record) {
  FieldDef field;
  field.name = name;
  field.record = record;
  field.described = false;
  return field;
}

} // namespace dds
