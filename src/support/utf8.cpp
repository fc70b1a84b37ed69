/*
 * Checks, decodes, encodes and repairs UTF-8, and converts it to and from UTF-16.
 * utf8_sequence_length holds the rules of well-formedness, and the validator, the decoder and the
 * lossy copy all rely on it. The two ways of replacing bad input differ: next_utf8_char gives one
 * U+FFFD per bad byte, utf8_lossy one per broken sequence.
 */
#include "support/utf8.hpp"

namespace support {

std::size_t utf8_sequence_length(std::string_view text) {
  if (text.empty()) return 0;
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char c = b(0);
  if (c < 0x80) return 1;
  std::size_t len;
  unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
  // C0 and C1 are left out because they could only begin overlong forms of ASCII.
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    // A lower second byte would be an overlong form of a character below U+0800.
    if (c == 0xE0) lo = 0xA0;
    // ED A0 and up would encode the surrogates U+D800-U+DFFF.
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    // F4 90 and up would lie beyond U+10FFFF.
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < len) return 0;
  if (b(1) < lo || b(1) > hi) return 0;
  for (std::size_t i = 2; i < len; ++i)
    if (b(i) < 0x80 || b(i) > 0xBF) return 0;
  return len;
}

bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = utf8_sequence_length(text.substr(i));
    if (len == 0) return false;
    i += len;
  }
  return true;
}

// pos must be below text.size(). It always advances by at least one byte, so loops over malformed
// text end.
char32_t next_utf8_char(std::string_view text, std::size_t& pos) {
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  unsigned char c = b(0);
  if (c < 0x80) {
    ++pos;
    return c;
  }
  std::size_t len = utf8_sequence_length(text.substr(pos));
  if (len == 0) {
    ++pos;
    return 0xFFFD;
  }
  // The mask drops the lead byte's length bits. For E2 82 AC, len is 3 and the mask 0x0F, so value
  // goes 0x2, 0x82, 0x20AC.
  char32_t value = c & (0xFF >> (len + 1));
  for (std::size_t i = 1; i < len; ++i) value = (value << 6) | (b(i) & 0x3F);
  pos += len;
  return value;
}

void append_utf8(std::string& out, char32_t c) {
  // Surrogates and values past U+10FFFF have no UTF-8 form, so the output stays well-formed.
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string utf8_lossy(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t n = utf8_sequence_length(bytes.substr(i));
    if (n > 0) {
      out.append(bytes.substr(i, n));
      i += n;
      continue;
    }
    // Skip the lead byte and the continuation bytes that could still have completed it.
    auto lead = static_cast<unsigned char>(bytes[i]);
    // A byte that cannot lead a longer sequence, such as a stray continuation byte, gets 1 and is
    // replaced alone.
    std::size_t need = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 1;
    std::size_t taken = 1;
    while (taken < need && i + taken < bytes.size()) {
      auto c = static_cast<unsigned char>(bytes[i + taken]);
      unsigned char low = 0x80, high = 0xBF;
      if (taken == 1) {
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
      }
      // The byte that breaks the sequence is not consumed: E2 82 41 becomes one U+FFFD followed by
      // "A".
      if (c < low || c > high) break;
      ++taken;
    }
    out.append("\xEF\xBF\xBD");
    i += taken;
  }
  return out;
}

std::u16string utf16_from_utf8(std::string_view text) {
  // Repairing first makes a broken sequence one U+FFFD here too, where decoding directly would
  // give one per byte.
  const std::string valid = is_valid_utf8(text) ? std::string(text) : utf8_lossy(text);
  std::u16string out;
  out.reserve(valid.size());
  std::size_t pos = 0;
  while (pos < valid.size()) {
    char32_t c = next_utf8_char(valid, pos);
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600, whose upper ten bits 0x3D give D83D and lower ten bits 0x200 give
      // DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string utf8_from_utf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // A high surrogate counts only with a low one right after it; an unpaired one, also at the end
    // of the text, becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = U'\uFFFD';
    }
    append_utf8(out, c);
  }
  return out;
}

} // namespace support
