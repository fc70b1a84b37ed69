// What a logical file's record format holds besides its fields and keys: where each field comes
// from, the join specifications and the select/omit specifications.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "dds/model/field_def.hpp"
#include "dds/names/dds_name.hpp"

namespace dds {

// The based-on field of the same name (or of the RENAME name) in file number file + 1.
struct FromField {
  DdsName field;
  std::size_t file = 0;
  bool operator==(const FromField&) const = default;
};
struct ConcatSource {
  std::vector<DdsName> fields;
  std::size_t file = 0;
  bool operator==(const ConcatSource&) const = default;
};
struct SubstringSource {
  DdsName field;
  std::uint32_t start = 0;
  std::uint32_t length = 0;
  std::size_t file = 0;
  bool operator==(const SubstringSource&) const = default;
};
using FieldSource = std::variant<FromField, ConcatSource, SubstringSource>;

// The file index a field came from.
std::size_t source_file(const FieldSource& source);

struct JoinPair {
  DdsName from;
  DdsName to;
  bool operator==(const JoinPair&) const = default;
};

// One J line: from and to are 0-based file indexes.
struct JoinSpec {
  std::size_t from = 0;
  std::size_t to = 1;
  std::vector<JoinPair> fields; // JFLD, in the order written
  std::optional<DdsName> dupseq; // JDUPSEQ
  bool dupseq_descending = false;
  std::size_t record = 0;
  bool operator==(const JoinSpec&) const = default;
};

struct SelectOmitCondition {
  DdsName field;
  std::size_t record = 0;
  std::variant<Comparison, ValueRange, ValuesList> test;
  bool operator==(const SelectOmitCondition&) const = default;
};

struct SelectOmit {
  bool select = true; // S; false for O
  bool all = false;
  std::vector<SelectOmitCondition> conditions;
  std::size_t record = 0;
  bool operator==(const SelectOmit&) const = default;
};

enum class BasedOn : std::uint8_t { None, Pfile, Jfile };

} // namespace dds
