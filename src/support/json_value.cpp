#include "support/json.hpp"

#include <cmath>

namespace json {

Value Value::object(std::initializer_list<std::pair<std::string_view, Value>> members) {
  Object o;
  o.reserve(members.size());
  for (const auto& [name, value] : members) o.push_back(Member{std::string(name), value});
  return Value(std::move(o));
}

Value Value::array(std::initializer_list<Value> items) { return Value(Array(items)); }

std::optional<std::int64_t> Value::as_i64() const {
  if (auto* i = std::get_if<std::int64_t>(&v_)) return *i;
  return std::nullopt; // Uint values are all above INT64_MAX
}

std::optional<std::uint64_t> Value::as_u64() const {
  if (auto* i = std::get_if<std::int64_t>(&v_)) {
    if (*i < 0) return std::nullopt;
    return static_cast<std::uint64_t>(*i);
  }
  if (auto* u = std::get_if<std::uint64_t>(&v_)) return *u;
  return std::nullopt;
}

std::optional<double> Value::as_double() const {
  if (auto* d = std::get_if<double>(&v_)) return *d;
  if (auto* i = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*i);
  if (auto* u = std::get_if<std::uint64_t>(&v_)) return static_cast<double>(*u);
  return std::nullopt;
}

const Value* Value::find(std::string_view name) const {
  if (auto* o = if_object())
    for (const auto& m : *o)
      if (m.name == name) return &m.value;
  return nullptr;
}

Value* Value::find(std::string_view name) {
  return const_cast<Value*>(static_cast<const Value*>(this)->find(name));
}

const Value* Value::find_last(std::string_view name) const {
  const Value* last = nullptr;
  if (auto* o = if_object())
    for (const auto& m : *o)
      if (m.name == name) last = &m.value;
  return last;
}

std::size_t Value::count(std::string_view name) const {
  std::size_t n = 0;
  if (auto* o = if_object())
    for (const auto& m : *o)
      if (m.name == name) ++n;
  return n;
}

std::optional<Value> Value::take(std::string_view name) {
  if (auto* o = if_object())
    for (auto it = o->begin(); it != o->end(); ++it)
      if (it->name == name) {
        Value v = std::move(it->value);
        o->erase(it);
        return v;
      }
  return std::nullopt;
}

Value& Value::set(std::string_view name, Value value) {
  if (is_null()) v_ = Object{};
  auto& o = std::get<Object>(v_);
  for (auto& m : o)
    if (m.name == name) {
      m.value = std::move(value);
      return m.value;
    }
  o.push_back(Member{std::string(name), std::move(value)});
  return o.back().value;
}

Value& Value::push(Value value) {
  if (is_null()) v_ = Array{};
  auto& a = std::get<Array>(v_);
  a.push_back(std::move(value));
  return a.back();
}

bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

std::string_view kind_phrase(Kind kind) {
  switch (kind) {
  case Kind::Null: return "null";
  case Kind::Bool: return "a boolean";
  case Kind::Int:
  case Kind::Uint: return "an integer";
  case Kind::Double: return "a number";
  case Kind::String: return "a string";
  case Kind::Array: return "an array";
  case Kind::Object: return "an object";
  }
  return "a value";
}

} // namespace json
