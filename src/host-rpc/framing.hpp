// "Content-Length" framing, shared by every stdio protocol of the program (serve, language
// servers, debug adapter): the reader of one framed body and the header of an outgoing one.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "support/io.hpp"

namespace rpc {

// Largest body the serve mode accepts; the limit itself is accepted.
inline constexpr std::uint64_t kMaxBody = 67108864;
// Longest header line kept in memory; a longer one is refused instead of buffered without end.
inline constexpr std::size_t kMaxHeaderLine = 65536;

struct FrameError {
  std::string text;
};

// "Content-Length", compared without regard to ASCII letter case.
bool is_content_length(std::string_view name);

// Reads one frame's body. nullopt: the input ended cleanly before a new frame began.
std::expected<std::optional<std::string>, FrameError> read_frame(support::BufferedReader& reader,
                                                                 std::uint64_t max_body = kMaxBody);

// "Content-Length: N\r\n\r\n"
std::string frame_header(std::size_t body_size);

} // namespace rpc
