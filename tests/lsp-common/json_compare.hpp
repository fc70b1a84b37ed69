// JSON in test expectations: compared by its written form (members sorted by name), and printed
// as JSON text when an expectation fails.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "support/json.hpp"

namespace lsptest {

struct ExpectedJson {
  std::string text;
};

inline ExpectedJson parse(std::string_view text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v) << text;
  return ExpectedJson{v ? json::write(*v) : std::string("(does not parse)")};
}

inline bool operator==(const json::Value& value, const ExpectedJson& expected) { return json::write(value) == expected.text; }
inline std::ostream& operator<<(std::ostream& os, const ExpectedJson& e) { return os << e.text; }

} // namespace lsptest

namespace json {
inline void PrintTo(const Value& value, std::ostream* os) { *os << write(value); }
} // namespace json
