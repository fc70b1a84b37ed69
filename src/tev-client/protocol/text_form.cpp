#include "tev-client/protocol/text_form.hpp"

#include "support/utf8.hpp"

namespace tev {

namespace {

// Characters written as \u{...}: controls, line and paragraph separators, and the invisible
// format characters (soft hyphen, zero-width and direction marks, byte-order mark) that would
// make a log line show something other than what it holds.
bool unprintable(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
         (c >= 0xFFF9 && c <= 0xFFFB);
}

} // namespace

void TextForm::newline() {
  out_.push_back('\n');
  out_.append(std::size_t(depth_) * 4, ' ');
}

void TextForm::text(std::string_view s) {
  static const char* hexdigits = "0123456789abcdef";
  out_.push_back('"');
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t start = pos;
    char32_t c = support::next_utf8_char(s, pos);
    switch (c) {
    case '"': out_.append("\\\""); continue;
    case '\\': out_.append("\\\\"); continue;
    case '\0': out_.append("\\0"); continue;
    case '\t': out_.append("\\t"); continue;
    case '\r': out_.append("\\r"); continue;
    case '\n': out_.append("\\n"); continue;
    }
    if (!unprintable(c)) {
      out_.append(s.substr(start, pos - start));
      continue;
    }
    std::string digits;
    for (char32_t v = c; v != 0 || digits.empty(); v >>= 4) digits.insert(digits.begin(), hexdigits[v & 15]);
    out_.append("\\u{").append(digits).append("}");
  }
  out_.push_back('"');
}

void TextForm::bytes(std::span<const std::uint8_t> b) {
  out_.push_back('[');
  if (b.empty()) {
    out_.push_back(']');
    return;
  }
  if (alternate_) {
    ++depth_;
    for (auto v : b) {
      newline();
      out_.append(std::to_string(v)).push_back(',');
    }
    --depth_;
    newline();
  } else {
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (i) out_.append(", ");
      out_.append(std::to_string(b[i]));
    }
  }
  out_.push_back(']');
}

void TextForm::open(std::string_view type) {
  out_.append(type);
  has_fields_.push_back(false);
}

void TextForm::field(std::string_view name) {
  if (!has_fields_.back()) {
    has_fields_.back() = true;
    out_.append(" {");
    if (alternate_) ++depth_;
    else out_.push_back(' ');
  } else {
    out_.append(alternate_ ? "," : ", ");
  }
  if (alternate_) newline();
  out_.append(name).append(": ");
}

void TextForm::close() {
  bool fields = has_fields_.back();
  has_fields_.pop_back();
  if (!fields) return;
  if (alternate_) {
    out_.push_back(',');
    --depth_;
    newline();
    out_.push_back('}');
  } else {
    out_.append(" }");
  }
}

void TextForm::some_open() {
  out_.append("Some(");
  if (alternate_) {
    ++depth_;
    newline();
  }
}

void TextForm::some_close() {
  if (alternate_) {
    out_.push_back(',');
    --depth_;
    newline();
  }
  out_.push_back(')');
}

} // namespace tev
