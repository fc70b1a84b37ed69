#include "support/local_file.hpp"

#include <utility>

namespace support {

// The moves are the same on every platform: the handle goes, the other is left closed.
LocalFile::LocalFile(LocalFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), folder_(other.folder_) {}

NewFile::NewFile(NewFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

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
