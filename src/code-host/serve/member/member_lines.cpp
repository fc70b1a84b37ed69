/*
 * Converts source lines between the numbers the host keeps and the texts the editor handles.
 * Formatting cannot refuse and pads with zeros; parsing checks the shape of a text before it
 * computes a value, so the digit helpers rely on their callers for length and content. Whole lists
 * go through the same single-value functions, in order.
 */
#include "code-host/serve/member/member_lines.hpp"

#include <charconv>

#include "support/quoted_literal.hpp"

namespace codehost {

namespace {

// Appends the value in decimal, with leading zeros up to `width` digits.
void append_padded(std::string& out, std::uint32_t value, std::size_t width) {
  // Ten digits hold the largest 32-bit value, 4294967295, so to_chars cannot run out of room; n is
  // counted from its end pointer because no terminator is written.
  char digits[10];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  auto n = static_cast<std::size_t>(end - digits);
  if (n < width) out.append(width - n, '0');
  out.append(digits, n);
}

// True for an empty text as well, so callers test the length themselves.
bool all_digits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Needs digits only and does not watch for overflow; the callers here pass at most six.
std::uint32_t digits_value(std::string_view text) {
  std::uint32_t value = 0;
  for (char c : text) value = value * 10 + static_cast<std::uint32_t>(c - '0');
  return value;
}

rpc::RpcError refused(std::string_view what, std::string_view text) {
  return rpc::RpcError{rpc::kInvalidParams, std::string(what) + support::quoted_literal(text), {}};
}

} // namespace

std::string format_sequence_number(std::uint32_t hundredths) {
  std::string out;
  out.reserve(8);
  append_padded(out, hundredths / 100, 4);
  out.push_back('.');
  append_padded(out, hundredths % 100, 2);
  return out;
}

std::string format_date(std::uint32_t date) {
  std::string out;
  out.reserve(6);
  append_padded(out, date, 6);
  return out;
}

// The split is at the first dot, so a second one lands in the part after it and fails the tests.
// "12.50" gives 12 * 100 + 50 = 1250; the largest accepted text, "9999.99", gives 999999.
std::expected<std::uint32_t, rpc::RpcError> parse_sequence_number(std::string_view text) {
  auto dot = text.find('.');
  if (dot == std::string_view::npos) return std::unexpected(refused("not a sequence number: ", text));
  std::string_view whole = text.substr(0, dot), part = text.substr(dot + 1);
  if (whole.empty() || whole.size() > 4 || part.size() != 2 || !all_digits(whole) || !all_digits(part))
    return std::unexpected(refused("not a sequence number: ", text));
  return digits_value(whole) * 100 + digits_value(part);
}

std::expected<std::uint32_t, rpc::RpcError> parse_date(std::string_view text) {
  if (text.size() != 6 || !all_digits(text)) return std::unexpected(refused("not a YYMMDD date: ", text));
  return digits_value(text);
}

MemberLine to_member_line(const tev::SourceLine& line) {
  return MemberLine{format_sequence_number(line.seq), format_date(line.date), line.text};
}

std::vector<MemberLine> to_member_lines(std::vector<tev::SourceLine> lines) {
  std::vector<MemberLine> out;
  out.reserve(lines.size());
  for (tev::SourceLine& line : lines)
    out.push_back(MemberLine{format_sequence_number(line.seq), format_date(line.date), std::move(line.text)});
  return out;
}

std::expected<std::vector<tev::SourceLine>, rpc::RpcError> to_host_lines(std::vector<MemberLine> lines) {
  std::vector<tev::SourceLine> out;
  out.reserve(lines.size());
  for (MemberLine& line : lines) {
    auto seq = parse_sequence_number(line.seq);
    if (!seq) return std::unexpected(std::move(seq.error()));
    auto date = parse_date(line.date);
    if (!date) return std::unexpected(std::move(date.error()));
    out.push_back(tev::SourceLine{*seq, *date, std::move(line.text)});
  }
  return out;
}

} // namespace codehost
