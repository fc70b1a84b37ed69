// Feeds arbitrary bytes to the serve input path: frames are read until the first error or the end,
// and each body goes through the message checks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host-rpc/framing.hpp"
#include "host-rpc/message_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // Small chunks and a small buffer reach the reader's edge cases with short inputs.
  support::MemorySource source(input, size % 7 + 1);
  support::BufferedReader reader(source, 32);
  for (;;) {
    auto frame = rpc::read_frame(reader, 1 << 20);
    if (!frame || !*frame) break;
    auto message = rpc::check_message(**frame);
    if (message) {
      if (auto* r = std::get_if<rpc::Request>(&*message)) (void)json::write(r->params);
    }
  }
  // The message checks also see the raw bytes, which reach the JSON reader unframed.
  (void)rpc::check_message(input);
  return 0;
}
