// One SQL value as the host protocol carries it: a tag byte, then the tag's payload. Rows of
// query results and of statement parameters are lists of these values in column order.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "ipc/wire.hpp"

namespace ipc {

struct SqlValue {
  struct Null { // tag 0
    friend bool operator==(const Null&, const Null&) = default;
  };
  struct Integer { // tag 1
    std::int64_t value = 0;
    friend bool operator==(const Integer&, const Integer&) = default;
  };
  // Tags 2, 3 and 4: the host's three text kinds, treated alike; the tag is kept so that a value
  // goes back to the host as it came. The bytes must be UTF-8.
  struct Text {
    std::uint8_t tag = 2;
    std::string value;
    friend bool operator==(const Text&, const Text&) = default;
  };
  struct Binary { // tag 5, unchecked bytes
    std::vector<std::uint8_t> value;
    friend bool operator==(const Binary&, const Binary&) = default;
  };
  struct Date { // tag 6: milliseconds since 1970-01-01 00:00 that fall on the date
    std::int64_t millis = 0;
    friend bool operator==(const Date&, const Date&) = default;
  };
  struct Time { // tag 7: milliseconds since midnight
    std::int64_t millis = 0;
    friend bool operator==(const Time&, const Time&) = default;
  };
  struct Timestamp { // tag 8: milliseconds since 1970-01-01 00:00, picoseconds within it
    std::int64_t millis = 0;
    std::uint32_t picos = 0;
    friend bool operator==(const Timestamp&, const Timestamp&) = default;
  };
  struct Boolean { // tag 9: one byte, 0 or 1
    bool value = false;
    friend bool operator==(const Boolean&, const Boolean&) = default;
  };

  std::variant<Null, Integer, Text, Binary, Date, Time, Timestamp, Boolean> value;

  friend bool operator==(const SqlValue&, const SqlValue&) = default;
};

using SqlRow = std::vector<SqlValue>;

// The parameter rows an SQL request sends: a 32-bit number that the request sets (its statement),
// then the rows.
struct SqlParameterRows {
  std::uint32_t statement = 0;
  std::vector<SqlRow> rows;
  friend bool operator==(const SqlParameterRows&, const SqlParameterRows&) = default;
};

// A tag above 9 or a boolean byte above 1 fails with UnknownTag naming "SqlValue"; text that is
// not UTF-8 fails with NotUtf8.
template <> struct Wire<SqlValue> {
  static void encode(Writer& w, const SqlValue& v);
  static SqlValue decode(Reader& r);
};
template <> struct Wire<SqlParameterRows> {
  static void encode(Writer& w, const SqlParameterRows& v);
  static SqlParameterRows decode(Reader& r);
};

} // namespace ipc
