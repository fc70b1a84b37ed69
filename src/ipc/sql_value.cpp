/*
 * Encodes SQL values as a tag and a payload, and decodes them by switching on that tag. Parameter
 * rows build on this through the generic list form, adding a statement number in front.
 */
#include "ipc/sql_value.hpp"

namespace ipc {

namespace {
// std::visit needs an overload for each alternative, so a new one fails to compile until it is
// added here; the switch in decode has no such check.
struct Encode {
  Writer& w;
  void operator()(const SqlValue::Null&) const { w.u8(0); }
  void operator()(const SqlValue::Integer& v) const {
    w.u8(1);
    w.i64(v.value);
  }
  void operator()(const SqlValue::Text& v) const {
    // Only the three text tags are text; anything else set by mistake goes out as the first.
    w.u8(v.tag >= 2 && v.tag <= 4 ? v.tag : 2);
    w.text(v.value);
  }
  void operator()(const SqlValue::Binary& v) const {
    w.u8(5);
    w.bytes(v.value);
  }
  void operator()(const SqlValue::Date& v) const {
    w.u8(6);
    w.i64(v.millis);
  }
  void operator()(const SqlValue::Time& v) const {
    w.u8(7);
    w.i64(v.millis);
  }
  void operator()(const SqlValue::Timestamp& v) const {
    w.u8(8);
    w.i64(v.millis);
    w.u32(v.picos);
  }
  void operator()(const SqlValue::Boolean& v) const {
    w.u8(9);
    w.boolean(v.value);
  }
};
} // namespace

void Wire<SqlValue>::encode(Writer& w, const SqlValue& v) { std::visit(Encode{w}, v.value); }

SqlValue Wire<SqlValue>::decode(Reader& r) {
  std::uint8_t tag = r.u8();
  if (r.failed()) return {};
  switch (tag) {
  case 0: return {SqlValue::Null{}};
  case 1: return {SqlValue::Integer{r.i64()}};
  case 2:
  case 3:
  case 4: return {SqlValue::Text{tag, r.text()}};
  case 5: return {SqlValue::Binary{r.bytes()}};
  case 6: return {SqlValue::Date{r.i64()}};
  case 7: return {SqlValue::Time{r.i64()}};
  case 8: {
    // The 8 bytes of milliseconds precede the 4 of picoseconds, so they must be read first.
    std::int64_t millis = r.i64();
    return {SqlValue::Timestamp{millis, r.u32()}};
  }
  case 9: {
    // Read as a plain byte because r.boolean() would name "bool" in the error instead of
    // "SqlValue".
    std::uint8_t b = r.u8();
    if (b > 1) r.fail_unknown_tag(b, "SqlValue");
    return {SqlValue::Boolean{b == 1}};
  }
  }
  r.fail_unknown_tag(tag, "SqlValue");
  return {};
}

void Wire<SqlParameterRows>::encode(Writer& w, const SqlParameterRows& v) {
  w.u32(v.statement);
  ipc::encode(w, v.rows);
}

SqlParameterRows Wire<SqlParameterRows>::decode(Reader& r) {
  SqlParameterRows v;
  v.statement = r.u32();
  // Lists nest, each with its own 32-bit count: one row of an Integer and a Null takes 4 + 4 + 9 +
  // 1 = 18 bytes after the statement number.
  v.rows = ipc::decode<std::vector<SqlRow>>(r);
  return v;
}

} // namespace ipc
