#include "tev-client/ifs/ifs_paths.hpp"

#include <algorithm>

namespace tev {

std::string_view parent_path(std::string_view path) {
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  auto slash = path.rfind('/');
  if (slash == std::string_view::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

std::string join_path(std::string_view directory, std::string_view name) {
  std::string out(directory);
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string link_target_path(std::string_view link_directory, std::string_view target) {
  if (!target.empty() && target.front() == '/') return std::string(target);
  return join_path(link_directory, target);
}

std::uint64_t resume_offset(std::uint64_t host_size, std::uint64_t local_size) {
  return host_size <= local_size ? host_size : 0;
}

std::size_t write_chunk_capacity(std::size_t path_size) {
  constexpr std::size_t kRoom = 1040384;
  constexpr std::size_t kLeast = 4;
  return path_size >= kRoom - kLeast ? kLeast : kRoom - path_size;
}

std::expected<std::size_t, HostError> read_chunk(support::ByteSource& source, std::vector<std::uint8_t>& buffer,
                                                 std::size_t count) {
  const std::size_t start = buffer.size();
  if (count == 0) return 0;
  buffer.resize(start + count);
  std::size_t filled = 0;
  while (filled < count) {
    // The source retries interrupted reads itself.
    auto got = source.read(reinterpret_cast<char*>(buffer.data() + start + filled), count - filled);
    if (!got) {
      buffer.resize(start + filled);
      return std::unexpected(HostError::ReadFailed{got.error().text});
    }
    if (*got == 0) break;
    filled += *got;
  }
  buffer.resize(start + filled);
  return filled;
}

} // namespace tev
