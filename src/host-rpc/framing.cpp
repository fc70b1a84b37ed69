/*
 * Reads and writes length-prefixed frames on a byte stream. read_frame takes header lines until an
 * empty one, remembers the announced length, passes over other headers and then reads exactly that
 * many bytes as the body. A failure does not rewind the reader, so the stream may be left in the
 * middle of a frame.
 */
#include "host-rpc/framing.hpp"

#include "support/utf8.hpp"

namespace rpc {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// One optional plus sign, then decimal digits only; nullopt on anything else or overflow.
std::optional<std::uint64_t> parse_length(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  // Catches both an empty value and a lone plus sign.
  if (s.empty()) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    // Tests for overflow before it can happen. With n = 1844674407370955161, d = 5 gives exactly
    // UINT64_MAX and passes, while d = 6 lowers the bound by one and is refused.
    if (n > (UINT64_MAX - d) / 10) return std::nullopt;
    n = n * 10 + d;
  }
  return n;
}

FrameError io_failure(const support::IoError& e) { return FrameError{e.text}; }

} // namespace

bool is_content_length(std::string_view name) {
  static constexpr std::string_view kName = "content-length";
  if (name.size() != kName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kName[i]) return false;
  }
  return true;
}

std::expected<std::optional<std::string>, FrameError> read_frame(support::BufferedReader& reader, std::uint64_t max_body) {
  std::optional<std::uint64_t> length;
  bool any_line = false;
  std::string line;
  for (;;) {
    line.clear();
    bool complete = true;
    auto n = reader.read_line(line, kMaxHeaderLine, &complete);
    if (!n) return std::unexpected(io_failure(n.error()));
    if (!complete) return std::unexpected(FrameError{"header line longer than " + std::to_string(kMaxHeaderLine) + " bytes"});
    if (*n == 0) {
      // This is a success holding an empty optional, so callers must test both the expected and
      // the optional inside it.
      if (!any_line) return std::optional<std::string>{};
      return std::unexpected(FrameError{"stream ended inside a frame header"});
    }
    any_line = true;
    // Covers header lines only; the body is returned without this check.
    if (!support::is_valid_utf8(line)) return std::unexpected(FrameError{"stream did not contain valid UTF-8"});
    std::string_view stripped(line);
    while (!stripped.empty() && (stripped.back() == '\r' || stripped.back() == '\n')) stripped.remove_suffix(1);
    // An empty line ends the header, so one that comes before any Content-Length fails here.
    if (stripped.empty()) {
      if (!length) return std::unexpected(FrameError{"frame has no Content-Length"});
      std::string body;
      if (auto r = reader.read_exact(body, static_cast<std::size_t>(*length)); !r)
        return std::unexpected(io_failure(r.error()));
      return std::optional<std::string>(std::move(body));
    }
    auto colon = stripped.find(':');
    if (colon == std::string_view::npos)
      return std::unexpected(FrameError{"malformed header line: " + std::string(stripped)});
    // Other headers are ignored, but they have already had to contain a colon.
    if (!is_content_length(trim(stripped.substr(0, colon)))) continue;
    std::string_view value = trim(stripped.substr(colon + 1));
    auto parsed = parse_length(value);
    if (!parsed) return std::unexpected(FrameError{"bad Content-Length: " + std::string(value)});
    // Refused before the body is read, so an oversized announcement never starts a read of that
    // size.
    if (*parsed > max_body)
      return std::unexpected(FrameError{"frame of " + std::to_string(*parsed) + " bytes exceeds " + std::to_string(max_body)});
    // If the header is repeated, the last value counts.
    length = *parsed;
  }
}

// body_size must be the body's length in bytes, as read_frame counts bytes, not characters.
std::string frame_header(std::size_t body_size) {
  return "Content-Length: " + std::to_string(body_size) + "\r\n\r\n";
}

} // namespace rpc
