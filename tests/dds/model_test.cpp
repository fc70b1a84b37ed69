// The compiled-file model: data types with their lengths, the date and time formats, the key
// limits of a record format and the built-in resolver.
#include <gtest/gtest.h>

#include "dds/model/date_time_formats.hpp"
#include "dds/model/file_resolver.hpp"
#include "dds/model/record_format.hpp"
#include "dds_fixture.hpp"

namespace dds {
namespace {

using fixture::M;

// One expected row per data type. The row's position in kTypes is the enum code the test casts to
// DataType, so rows must stay in code order.
struct TypeRow {
  char letter;
  // Inclusive bounds expected from length_range. They do not limit the storage samples below: T
  // and Z are also sampled at length 0, which yields their full 8 and 26 bytes, and Z at 19.
  std::uint32_t min, max;
  // (length, storage bytes) samples, single precision.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> storage;
};

// Code order 0 to 16.
const TypeRow kTypes[] = {
    {'A', 1, 32766, {{1, 1}, {32766, 32766}}},
    {'H', 1, 32766, {{7, 7}}},
    {'G', 1, 16383, {{10, 20}, {16383, 32766}}},
    {'O', 4, 32766, {{4, 4}, {100, 100}}},
    {'S', 1, 63, {{5, 5}, {63, 63}}},
    {'P', 1, 63, {{7, 4}, {8, 5}, {9, 5}, {1, 1}, {63, 32}}},
    {'B', 1, 18, {{1, 2}, {4, 2}, {5, 4}, {9, 4}, {10, 8}, {18, 8}}},
    {'F', 1, 17, {{5, 4}, {17, 4}}},
    {'L', 6, 10, {{10, 10}, {6, 6}}},
    {'T', 8, 8, {{8, 8}, {0, 8}}},
    {'Z', 26, 26, {{26, 26}, {0, 26}, {19, 19}}},
    {'E', 4, 32766, {{4, 4}, {17, 17}}},
    {'X', 1, 32766, {{12, 12}}},
    {'N', 1, 1, {{1, 1}}},
    {'Q', 1, 2147483647, {{1, 32}, {2147483647, 32}}},
    {'C', 1, 2147483647, {{5, 32}}},
    {'J', 4, 32766, {{16, 16}, {32766, 32766}}},
};

TEST(DataType, TableOfAllSeventeenTypes) {
  // A fatal check, because the loop indexes kTypes up to kDataTypeCount and a shorter table would
  // be read past its end.
  ASSERT_EQ(std::size(kTypes), kDataTypeCount);
  for (std::size_t code = 0; code < kDataTypeCount; ++code) {
    auto type = static_cast<DataType>(code);
    const TypeRow& row = kTypes[code];
    EXPECT_EQ(data_type_letter(type), row.letter) << code;
    EXPECT_EQ(data_type_for_letter(static_cast<char32_t>(row.letter)), type) << row.letter;
    EXPECT_EQ(length_range(type).min, row.min) << row.letter;
    EXPECT_EQ(length_range(type).max, row.max) << row.letter;
    // Packed samples follow length / 2 + 1 in whole numbers: 7 digits take 4 bytes, 8 and 9 take
    // 5, 63 take 32. Binary steps from 2 to 4 bytes at 5 digits and to 8 at 10, while graphic type
    // G doubles its length, so 16383 gives 32766.
    for (auto [length, bytes] : row.storage) {
      EXPECT_EQ(storage_bytes(type, length, false), bytes) << row.letter << " " << length;
      // The key byte length is the storage length without VARLEN's 2 bytes.
      FieldDef field;
      field.type = type;
      field.length = length;
      RecordFormat format;
      format.fields = {field};
      // The default key points at field index 0, the one field of this format, so its key length
      // must equal that field's storage.
      format.keys = {KeyField{}};
      EXPECT_EQ(key_length(format), bytes) << row.letter << " " << length;
    }
  }
  EXPECT_EQ(data_type_for_letter(U'W'), std::nullopt);
  // Precision, not length, decides the size of F: single precision takes 4 bytes at both 5 and 17
  // digits, double precision 8 at 12.
  EXPECT_EQ(storage_bytes(DataType::F, 12, true), 8u);
  EXPECT_TRUE(is_numeric(DataType::S) && is_numeric(DataType::P) && is_numeric(DataType::B) && is_numeric(DataType::F));
  EXPECT_FALSE(is_numeric(DataType::A) || is_numeric(DataType::L) || is_numeric(DataType::E));
}

// The 2 extra bytes depend on VARLEN being present, not on its parameter. Variable{5} on a G field
// of length 10 still gives 10 * 2 + 2 = 22.
TEST(DataType, StorageLengthAddsTwoForVarlen) {
  FieldDef field;
  field.type = DataType::A;
  field.length = 100;
  EXPECT_EQ(storage_length_of(field), 100u);
  field.var_length = Variable{};
  EXPECT_EQ(storage_length_of(field), 102u);
  field.type = DataType::G;
  field.length = 10;
  field.var_length = Variable{5};
  EXPECT_EQ(storage_length_of(field), 22u);
}

TEST(DateTimeFormats, Tables) {
  // An empty sep means the lookup returns no separator for that format, which differs from
  // returning a blank.
  struct DateRow { const char* name; std::uint32_t length; std::optional<char> sep; };
  const DateRow dates[] = {{"*ISO", 10, '-'}, {"*USA", 10, '/'}, {"*EUR", 10, '.'}, {"*JIS", 10, '-'},
                           {"*MDY", 8, {}},   {"*DMY", 8, {}},   {"*YMD", 8, {}},   {"*JUL", 6, {}}};
  for (std::size_t i = 0; i < std::size(dates); ++i) {
    // The array index becomes the enum value, so the rows must follow the enum's order; the name
    // is then looked up backwards to the same value.
    auto f = static_cast<DateFormat>(i);
    EXPECT_EQ(date_format_name(f), dates[i].name);
    EXPECT_EQ(date_format_length(f), dates[i].length);
    EXPECT_EQ(date_format_separator(f), dates[i].sep);
    EXPECT_EQ(date_format_named(dates[i].name), f);
  }
  // Four names occur in both tables but can differ in separator: *ISO has '-' for dates and '.'
  // for times.
  const std::pair<const char*, std::optional<char>> times[] = {{"*HMS", {}}, {"*ISO", '.'}, {"*USA", ':'}, {"*EUR", '.'}, {"*JIS", ':'}};
  for (std::size_t i = 0; i < std::size(times); ++i) {
    auto f = static_cast<TimeFormat>(i);
    EXPECT_EQ(time_format_name(f), times[i].first);
    EXPECT_EQ(time_format_separator(f), times[i].second);
    EXPECT_EQ(time_format_named(times[i].first), f);
  }
  // Lookup is case-sensitive, and a date-only name such as *MDY is unknown to the time table.
  EXPECT_EQ(date_format_named("*iso"), std::nullopt);
  EXPECT_EQ(time_format_named("*MDY"), std::nullopt);
}

// A format of character fields of the given lengths, every field a key on record 10 + index.
RecordFormat keyed_format(const std::vector<std::uint32_t>& lengths) {
  RecordFormat format;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    FieldDef field;
    field.type = DataType::A;
    field.length = lengths[i];
    format.fields.push_back(field);
    // Offsetting the record by 10 keeps it distinct from the key's index, so a message that
    // carried the index instead would fail the comparison.
    format.keys.push_back(KeyField{i, 10 + i});
  }
  return format;
}

TEST(KeyLimits, Cases) {
  struct Case {
    const char* label;
    RecordFormat format;
    Messages expected;
  };
  // The count error stands at record 130, the key with index 120. The length error stands at the
  // last key: with 121 keys of 20 bytes the sum passes 2000 at record 110 (101 * 20 = 2020), yet
  // the message is expected at 130 with the full total of 2420.
  const Case cases[] = {
      {"no key fields", RecordFormat{}, {}},
      {"120 key fields", keyed_format(std::vector<std::uint32_t>(120, 1)), {}},
      {"121 key fields", keyed_format(std::vector<std::uint32_t>(121, 1)), {M(130, "DDS1026", "More than 120 key fields")}},
      {"key of 2000 bytes", keyed_format({1000, 1000}), {}},
      {"key of 2001 bytes", keyed_format({1000, 1000, 1}), {M(12, "DDS1025", "Key length 2001 exceeds the maximum of 2000 bytes")}},
      {"both limits, the length checked after the count",
       keyed_format(std::vector<std::uint32_t>(121, 20)),
       {M(130, "DDS1026", "More than 120 key fields"), M(130, "DDS1025", "Key length 2420 exceeds the maximum of 2000 bytes")}},
  };
  for (const auto& c : cases) {
    // Messages are collected through a reference, so each case needs a fresh list to keep earlier
    // results out of the comparison.
    Messages messages;
    check_key_limits(c.format, messages);
    EXPECT_EQ(messages, c.expected) << c.label;
  }
  EXPECT_EQ(key_length(RecordFormat{}), 0u);
}

TEST(KeyLimits, KeyBytesByType) {
  // Builds a format with a single field keyed on itself, so the result is that field's
  // contribution to the key.
  auto one_key = [](DataType type, std::uint32_t length, bool dbl = false, bool varlen = false) {
    FieldDef field;
    field.type = type;
    field.length = length;
    field.double_precision = dbl;
    if (varlen) field.var_length = Variable{};
    RecordFormat format;
    format.fields = {field};
    format.keys = {KeyField{}};
    return key_length(format);
  };
  EXPECT_EQ(one_key(DataType::P, 9), 5u);
  EXPECT_EQ(one_key(DataType::B, 9), 4u);
  EXPECT_EQ(one_key(DataType::F, 12, true), 8u);
  EXPECT_EQ(one_key(DataType::A, 10, false, true), 10u); // VARLEN's 2 bytes do not count
}

TEST(FileResolver, BuiltInKnowsNoFile) {
  const FileResolver& builtin = resolver_or_builtin(nullptr);
  // The library argument takes either the library list or a named library; both forms must end in
  // NoSuchFile rather than an error alternative.
  EXPECT_TRUE(std::holds_alternative<NoSuchFile>(builtin.resolve(LibraryList{}, fixture::name("CUSTFILE"))));
  EXPECT_TRUE(std::holds_alternative<NoSuchFile>(builtin.resolve(fixture::name("LIB"), fixture::name("X"))));
  NoFileResolver own;
  // Compares addresses: a caller's resolver is handed back itself, not a copy or the built-in one.
  EXPECT_EQ(&resolver_or_builtin(&own), &own);
}

TEST(DdsFile, RecordFormatsOfEachKind) {
  RecordFormat a, b;
  a.name = fixture::name("A");
  b.name = fixture::name("B");
  // The kind follows from which file struct the DdsFile holds; nothing sets it separately.
  DdsFile pf{PhysicalFile{a}};
  DdsFile lf{LogicalFile{{a, b}}};
  DdsFile prtf{PrinterFile{}};
  EXPECT_EQ(pf.kind(), FileKind::Physical);
  EXPECT_EQ(lf.kind(), FileKind::Logical);
  EXPECT_EQ(prtf.kind(), FileKind::Printer);
  EXPECT_EQ(pf.record_formats().size(), 1u);
  // Stops the test before element 1 is read if the logical file does not expose both formats.
  ASSERT_EQ(lf.record_formats().size(), 2u);
  EXPECT_EQ(lf.record_formats()[1].name, b.name);
  EXPECT_TRUE(prtf.record_formats().empty());
  EXPECT_EQ(file_kind_word(FileKind::Physical), "physical");
  EXPECT_EQ(file_kind_word(FileKind::Logical), "logical");
  EXPECT_EQ(file_kind_word(FileKind::Printer), "printer");
}

} // namespace
} // namespace dds
