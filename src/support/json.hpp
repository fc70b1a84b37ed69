// The one JSON value type of every mode: objects keep their members in document order, duplicates
// included, and numbers keep the difference between signed, unsigned and floating values. Reading
// goes through Boost.JSON's event parser (json_reader.cpp); writing is our own compact writer with
// sorted member names (json_writer.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace json {

class Value;
struct Member;

using Array = std::vector<Value>;
using Object = std::vector<Member>;

enum class Kind { Null, Bool, Int, Uint, Double, String, Array, Object };

class Value {
public:
  // Defined below, once Member is complete.
  Value();
  Value(std::nullptr_t);
  Value(bool b);
  Value(int i);
  Value(long i);
  Value(long long i);
  Value(unsigned u);
  Value(unsigned long u);
  Value(unsigned long long u);
  Value(double d);
  Value(const char* s);
  Value(std::string s);
  Value(std::string_view s);
  Value(Array a);
  Value(Object o);
  Value(const Value&);
  Value(Value&&) noexcept;
  Value& operator=(const Value&);
  Value& operator=(Value&&) noexcept;
  ~Value();

  // Builds an object from name/value pairs, in the order given.
  static Value object(std::initializer_list<std::pair<std::string_view, Value>> members = {});
  static Value array(std::initializer_list<Value> items = {});

  Kind kind() const;
  bool is_null() const { return kind() == Kind::Null; }
  bool is_bool() const { return kind() == Kind::Bool; }
  bool is_string() const { return kind() == Kind::String; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_object() const { return kind() == Kind::Object; }
  bool is_double() const { return kind() == Kind::Double; }
  bool is_integer() const { return kind() == Kind::Int || kind() == Kind::Uint; }
  bool is_number() const { return is_integer() || is_double(); }

  // Typed views; nullptr or nullopt when the value is of another kind.
  const bool* if_bool() const;
  const std::string* if_string() const;
  std::string* if_string();
  const Array* if_array() const;
  Array* if_array();
  const Object* if_object() const;
  Object* if_object();
  // An integer that fits the asked type; a double never converts.
  std::optional<std::int64_t> as_i64() const;
  std::optional<std::uint64_t> as_u64() const;
  // Any number as a double.
  std::optional<double> as_double() const;

  // Object access: the first member of that name, or nullptr (also on non-objects).
  const Value* find(std::string_view name) const;
  Value* find(std::string_view name);
  // The last member of that name, or nullptr: what a reader that keeps one value per key sees.
  const Value* find_last(std::string_view name) const;
  std::size_t count(std::string_view name) const;
  // Removes the first member of that name and gives its value.
  std::optional<Value> take(std::string_view name);
  // Replaces the first member of that name, or appends it. Turns a null value into an object.
  Value& set(std::string_view name, Value value);
  // Appends to an array. Turns a null value into an array.
  Value& push(Value value);

  friend bool operator==(const Value& a, const Value& b);

private:
  // Int holds every integer that fits a signed 64-bit number; Uint only those above it.
  std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object> v_;
};

struct Member {
  std::string name;
  Value value;
  friend bool operator==(const Member&, const Member&) = default;
};

inline Value::Value() : v_(nullptr) {}
inline Value::Value(std::nullptr_t) : v_(nullptr) {}
inline Value::Value(bool b) : v_(b) {}
inline Value::Value(int i) : v_(static_cast<std::int64_t>(i)) {}
inline Value::Value(long i) : v_(static_cast<std::int64_t>(i)) {}
inline Value::Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
inline Value::Value(unsigned u) : v_(static_cast<std::int64_t>(u)) {}
inline Value::Value(unsigned long u)
    : v_(u <= static_cast<unsigned long>(INT64_MAX) ? decltype(v_)(static_cast<std::int64_t>(u)) : decltype(v_)(static_cast<std::uint64_t>(u))) {}
inline Value::Value(unsigned long long u)
    : v_(u <= static_cast<unsigned long long>(INT64_MAX) ? decltype(v_)(static_cast<std::int64_t>(u)) : decltype(v_)(static_cast<std::uint64_t>(u))) {}
inline Value::Value(double d) : v_(d) {}
inline Value::Value(const char* s) : v_(std::string(s)) {}
inline Value::Value(std::string s) : v_(std::move(s)) {}
inline Value::Value(std::string_view s) : v_(std::string(s)) {}
inline Value::Value(Array a) : v_(std::move(a)) {}
inline Value::Value(Object o) : v_(std::move(o)) {}
inline Value::Value(const Value&) = default;
inline Value::Value(Value&&) noexcept = default;
inline Value& Value::operator=(const Value&) = default;
inline Value& Value::operator=(Value&&) noexcept = default;
inline Value::~Value() = default;

inline Kind Value::kind() const { return static_cast<Kind>(v_.index()); }
inline const bool* Value::if_bool() const { return std::get_if<bool>(&v_); }
inline const std::string* Value::if_string() const { return std::get_if<std::string>(&v_); }
inline std::string* Value::if_string() { return std::get_if<std::string>(&v_); }
inline const Array* Value::if_array() const { return std::get_if<Array>(&v_); }
inline Array* Value::if_array() { return std::get_if<Array>(&v_); }
inline const Object* Value::if_object() const { return std::get_if<Object>(&v_); }
inline Object* Value::if_object() { return std::get_if<Object>(&v_); }

// --- reading ---

struct ParseError {
  std::string message; // what is wrong, without the position
  std::size_t line = 0;   // 1-based
  std::size_t column = 0; // 1-based byte column
  // "message at line L column C"
  std::string describe() const;
};

inline constexpr std::size_t kMaxDepth = 128;

// Parses one JSON text: white space may surround the value, nothing else may follow it.
// Nesting deeper than kMaxDepth is an error, never a stack overflow.
std::expected<Value, ParseError> parse(std::string_view text);

// --- writing ---

// Compact JSON with the members of every object in ascending byte order of their names.
// Non-finite doubles are written as null; strings that are not valid UTF-8 get U+FFFD for
// each bad sequence so the output stream stays valid.
std::string write(const Value& value);
void write_to(std::string& out, const Value& value);

// Appends the quoted, escaped form of a string.
void write_string(std::string& out, std::string_view text);

// Kind names for messages: "null", "a boolean", "an integer", "a number", "a string", "an array", "an object".
std::string_view kind_phrase(Kind kind);

} // namespace json
