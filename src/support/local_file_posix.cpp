#include "support/local_file.hpp"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace support {

namespace {

int fd_of(std::intptr_t handle) { return static_cast<int>(handle); }

} // namespace

std::expected<LocalFile, IoError> LocalFile::open_for_reading(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(IoError::from_errno(errno));
  return LocalFile(fd, false);
}

LocalFile::~LocalFile() {
  if (handle_ != -1) ::close(fd_of(handle_));
}

std::expected<std::size_t, IoError> LocalFile::read(char* data, std::size_t size) {
  return FdSource(fd_of(handle_)).read(data, size);
}

std::expected<std::uint64_t, IoError> LocalFile::size() const {
  struct stat st {};
  if (::fstat(fd_of(handle_), &st) != 0) return std::unexpected(IoError::from_errno(errno));
  return static_cast<std::uint64_t>(st.st_size);
}

std::expected<void, IoError> LocalFile::seek(std::uint64_t offset) {
  if (::lseek(fd_of(handle_), static_cast<off_t>(offset), SEEK_SET) < 0) return std::unexpected(IoError::from_errno(errno));
  return {};
}

std::expected<NewFile, IoError> NewFile::create(const std::string& path, bool* name_taken) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (name_taken) *name_taken = fd < 0 && errno == EEXIST;
  if (fd < 0) return std::unexpected(IoError::from_errno(errno));
  return NewFile(fd);
}

std::expected<void, IoError> NewFile::write_all(std::string_view bytes) {
  if (handle_ == -1) return std::unexpected(IoError{IoError::Kind::Other, "file is closed"});
  return FdSink(fd_of(handle_)).write_all(bytes);
}

std::expected<void, IoError> NewFile::sync_and_close() {
  if (handle_ == -1) return std::unexpected(IoError{IoError::Kind::Other, "file is closed"});
  if (::fsync(fd_of(handle_)) != 0) return std::unexpected(IoError::from_errno(errno));
  if (::close(fd_of(std::exchange(handle_, -1))) != 0) return std::unexpected(IoError::from_errno(errno));
  return {};
}

void NewFile::close() noexcept {
  if (handle_ != -1) ::close(fd_of(std::exchange(handle_, -1)));
}

std::expected<void, IoError> replace_file(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return std::unexpected(IoError::from_errno(errno));
  return {};
}

void remove_file(const std::string& path) noexcept { ::unlink(path.c_str()); }

std::optional<std::uint64_t> file_size(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

} // namespace support
