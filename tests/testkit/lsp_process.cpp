/*
 * Cuts the server's output into single messages, reading more only while the buffer lacks a whole
 * frame.
 */
#include "testkit/lsp_process.hpp"

#include "testkit/run_program.hpp"

namespace testkit {

std::optional<std::string> LspProcess::next_frame(std::chrono::milliseconds wait) {
  auto deadline = std::chrono::steady_clock::now() + wait;
  static const std::string kHead = "Content-Length: ";
  for (;;) {
    std::size_t end = out_buffer_.find("\r\n\r\n");
    if (end != std::string::npos && out_buffer_.starts_with(kHead)) {
      std::size_t length = std::stoul(out_buffer_.substr(kHead.size(), end - kHead.size()));
      // For "Content-Length: 2" and body "{}", end is 17 and the frame 23 bytes; later bytes stay
      // buffered for the next call.
      if (out_buffer_.size() >= end + 4 + length) {
        std::string raw = out_buffer_.substr(0, end + 4 + length);
        out_buffer_.erase(0, end + 4 + length);
        return raw;
      }
    }
    if (!fill(deadline)) return std::nullopt;
  }
}

std::optional<json::Value> LspProcess::next(std::chrono::milliseconds wait) {
  auto raw = next_frame(wait);
  if (!raw) return std::nullopt;
  auto value = json::parse(std::string_view(*raw).substr(raw->find("\r\n\r\n") + 4));
  // A marker value keeps a malformed body distinct from nullopt, which means no message.
  if (!value) return json::Value("(not JSON)");
  return std::move(*value);
}

} // namespace testkit
