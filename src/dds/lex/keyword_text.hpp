// The keyword text of one specification: positions 45-80 of its record and of the keyword-only
// records that follow it, joined by the continuation rules. Every character keeps the index of
// the record it came from, so a message lands on the record that holds its character.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "dds/source/source_record.hpp"

namespace dds {

struct KeywordText {
  std::u32string chars;
  std::vector<std::size_t> records; // records[i] is the record of chars[i]
  char32_t sign = 0;                // pending continuation sign of the last area: '+', '-' or 0
  std::size_t sign_record = 0;      // the record that ended with it

  void push(char32_t c, std::size_t record) {
    chars.push_back(c);
    records.push_back(record);
  }
};

// Appends positions 45-80 of record (index index). A blank area changes nothing, a pending sign
// included. After no sign, a blank separates this area from earlier text; after "+" the area's
// leading blanks are dropped; after "-" they stay. A final "+" or "-" is held as the next sign
// and not appended; trailing blanks never are.
void append_keyword_area(KeywordText& text, const SourceRecord& record, std::size_t index);

} // namespace dds
