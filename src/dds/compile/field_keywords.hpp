// The keywords of a field line sorted into their slots, and the columns of a field line that
// set or override a field's type, length and decimal positions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "dds/lex/keyword.hpp"
#include "dds/messages/compile_message.hpp"
#include "dds/model/field_def.hpp"
#include "dds/source/source_line.hpp"

namespace dds {

// One slot per field keyword, in this order; COMP also holds CMP.
enum class FieldSlot : std::uint8_t {
  REFFLD, COLHDG, TEXT, ALIAS, CCSID, VARLEN, ALWNULL, DFT, DATFMT, DATSEP, TIMFMT, TIMSEP,
  EDTCDE, EDTWRD, CHECK, VALUES, RANGE, COMP, FLTPCN, RENAME, CONCAT, SST, JREF,
};
inline constexpr std::size_t kFieldSlotCount = 23;

struct FieldKeywordSet {
  std::array<std::optional<DdsKeyword>, kFieldSlotCount> slots;

  const std::optional<DdsKeyword>& operator[](FieldSlot slot) const { return slots[static_cast<std::size_t>(slot)]; }
  std::optional<DdsKeyword>& operator[](FieldSlot slot) { return slots[static_cast<std::size_t>(slot)]; }
};

// Each keyword into its slot. REFFLD only in a physical file; RENAME, CONCAT, SST and JREF only in
// a logical one. A filled slot gives DDS0208 and the keyword is ignored; CHKMSGID, REFSHIFT and,
// in a logical file, TRNTBL are accepted without a slot; any other keyword without a slot goes
// to refuse_keyword at the level "field".
FieldKeywordSet classify_field_keywords(std::span<const DdsKeyword> keywords, bool logical, Messages& messages);

// The keywords present in the slots, in the order given.
std::vector<const DdsKeyword*> collect_present_keywords(const FieldKeywordSet& set,
                                                        std::initializer_list<FieldSlot> slots);

// The decimal positions a field line may carry: 0 when positions 36-37 are blank, their value
// for S, P, B and F; any other type gets DDS1006 ("are not allowed for type {}") and 0.
std::uint8_t decimal_positions_for_type(const SourceLine& line, const DdsName& name, DataType type,
                                        Messages& messages);

// Positions 35, 30-34 and 36-37 of a field line over a prepared field: a type letter of a
// database file sets the type (any other gives DDS0112 and leaves it), a length replaces the
// length, decimal positions are set through decimal_positions_for_type. Blank columns leave the
// field as it is. name is the field's name, for messages. Over an undescribed field, a type and a
// length make the line describe the field itself (it then counts as described); otherwise only
// what can be checked without the description is: the type letter (DDS0112) and decimal
// positions on a type that takes none (DDS1006).
void apply_field_columns(const SourceLine& line, const DdsName& name, FieldDef& field, Messages& messages);

// The field a compile keeps for a name whose description lies in a file it could not reach.
FieldDef undescribed_field(const DdsName& name, std::size_t record);

// The type of a database field's position 35 letter: A, H, G, O, J, E, S, P, B, F, L, T or Z.
std::optional<DataType> database_type_for_letter(char32_t letter);

} // namespace dds
