#include "support/json.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "support/utf8.hpp"

namespace json {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void write_escaped_ascii(std::string& out, unsigned char c) {
  switch (c) {
  case '"': out += "\\\""; return;
  case '\\': out += "\\\\"; return;
  case '\b': out += "\\b"; return;
  case '\t': out += "\\t"; return;
  case '\n': out += "\\n"; return;
  case '\f': out += "\\f"; return;
  case '\r': out += "\\r"; return;
  default:
    if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
}

// Shortest round-trip digits, written as a float always is: "1.0", "0.001", "1e20", "1.5e-7".
void write_double(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  // sci is [-]D[.DDD]e(+|-)XX
  bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  auto epos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, epos))
    if (c != '.') digits += c;
  int exp = 0;
  std::from_chars(sci.data() + epos + 2, sci.data() + sci.size(), exp); // past 'e' and its sign
  if (sci[epos + 1] == '-') exp = -exp;
  if (negative) out += '-';
  int n = static_cast<int>(digits.size());
  if (exp >= -5 && exp < 16) {
    if (exp < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-exp - 1), '0');
      out += digits;
    } else if (exp + 1 >= n) {
      out += digits;
      out.append(static_cast<std::size_t>(exp + 1 - n), '0');
      out += ".0";
    } else {
      out.append(digits, 0, static_cast<std::size_t>(exp + 1));
      out += '.';
      out.append(digits, static_cast<std::size_t>(exp + 1));
    }
  } else {
    out += digits[0];
    if (n > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'e';
    out += std::to_string(exp);
  }
}

} // namespace

void write_string(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size() + 2);
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    // Copy the run of bytes that need no escape in one piece.
    std::size_t run = i;
    while (run < text.size()) {
      unsigned char c = static_cast<unsigned char>(text[run]);
      if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
      ++run;
    }
    out.append(text.data() + i, run - i);
    i = run;
    if (i == text.size()) break;
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      write_escaped_ascii(out, c);
      ++i;
      continue;
    }
    std::size_t len = support::utf8_sequence_length(text.substr(i));
    if (len == 0) {
      out += "\xEF\xBF\xBD"; // U+FFFD for a byte that starts no valid sequence
      ++i;
    } else {
      out.append(text.substr(i, len));
      i += len;
    }
  }
  out += '"';
}

void write_to(std::string& out, const Value& value) {
  switch (value.kind()) {
  case Kind::Null: out += "null"; return;
  case Kind::Bool: out += *value.if_bool() ? "true" : "false"; return;
  case Kind::Int: out += std::to_string(*value.as_i64()); return;
  case Kind::Uint: out += std::to_string(*value.as_u64()); return;
  case Kind::Double: write_double(out, *value.as_double()); return;
  case Kind::String: write_string(out, *value.if_string()); return;
  case Kind::Array: {
    out += '[';
    bool first = true;
    for (const auto& item : *value.if_array()) {
      if (!first) out += ',';
      first = false;
      write_to(out, item);
    }
    out += ']';
    return;
  }
  case Kind::Object: {
    const Object& o = *value.if_object();
    std::vector<const Member*> order;
    order.reserve(o.size());
    for (const auto& m : o) order.push_back(&m);
    std::stable_sort(order.begin(), order.end(),
                     [](const Member* a, const Member* b) { return a->name < b->name; });
    out += '{';
    bool first = true;
    for (const Member* m : order) {
      if (!first) out += ',';
      first = false;
      write_string(out, m->name);
      out += ':';
      write_to(out, m->value);
    }
    out += '}';
    return;
  }
  }
}

std::string write(const Value& value) {
  std::string out;
  out.reserve(128);
  write_to(out, value);
  return out;
}

} // namespace json
