// The nesting bound of the CL parsers. Commands inside THEN, CMD and EXEC, parenthesised groups,
// built-in calls and runs of *NOT or prefix signs each take one level; a statement that goes
// deeper than kMaxNesting levels is refused with kTooDeep instead of exhausting the stack.
#pragma once

#include <cstddef>
#include <string_view>

namespace cl {

inline constexpr std::size_t kMaxNesting = 200;
inline constexpr std::string_view kTooDeep = "the statement is nested more than 200 levels deep";

// The levels entered so far while parsing one statement.
struct Nesting {
  std::size_t depth = 0;
};

// Enters one level for its lifetime; false when that level is beyond the bound.
class NestingLevel {
public:
  explicit NestingLevel(Nesting& nesting) : nesting_(nesting), ok_(++nesting.depth <= kMaxNesting) {}
  ~NestingLevel() { --nesting_.depth; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;
  explicit operator bool() const { return ok_; }

private:
  Nesting& nesting_;
  bool ok_;
};

} // namespace cl
