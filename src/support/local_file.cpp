#include "support/local_file.hpp"

namespace support {

std::expected<std::string, IoError> read_whole_file(const std::string& path) {
  auto file = LocalFile::open_for_reading(path);
  if (!file) return std::unexpected(std::move(file.error()));
  std::string content;
  char buffer[16384];
  for (;;) {
    auto n = file->read(buffer, sizeof buffer);
    if (!n) return std::unexpected(std::move(n.error()));
    if (*n == 0) return content;
    content.append(buffer, *n);
  }
}

} // namespace support
