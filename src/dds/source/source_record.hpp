// One 80-column record of DDS source in CCSID 37 (position n of the source is byte n-1).
#pragma once

#include <array>
#include <cstdint>

namespace dds {

inline constexpr std::size_t kRecordLength = 80;

struct SourceRecord {
  std::array<std::uint8_t, kRecordLength> data;
  std::uint32_t sequence = 0;
  std::uint32_t date = 0; // change date; 0 for none

  SourceRecord() { data.fill(0x40); }

  bool operator==(const SourceRecord&) const = default;
};

} // namespace dds
