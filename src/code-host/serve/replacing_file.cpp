#include "code-host/serve/replacing_file.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "code-host/serve/local_file_error.hpp"

namespace codehost {

namespace {

// Names that no other writer of this process, nor another process, picks: the process id and a
// counter, with a retry when the name is taken all the same.
std::string candidate(const std::string& to, unsigned attempt) {
  static std::atomic<unsigned long long> counter{0};
  return to + "." + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1) + 1) + "-" +
         std::to_string(attempt) + ".part";
}

} // namespace

std::expected<ReplacingFile, rpc::RpcError> ReplacingFile::create(std::string to) {
  for (unsigned attempt = 0;; ++attempt) {
    std::string path = candidate(to, attempt);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return ReplacingFile(std::move(to), std::move(path), fd);
    if (errno != EEXIST || attempt == 16) return std::unexpected(local_file_error(to, support::IoError::from_errno(errno)));
  }
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : to_(std::move(other.to_)), new_path_(std::move(other.new_path_)), fd_(std::exchange(other.fd_, -1)),
      done_(std::exchange(other.done_, true)) {}

ReplacingFile::~ReplacingFile() { discard(); }

void ReplacingFile::discard() noexcept {
  if (done_) return;
  done_ = true;
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  ::unlink(new_path_.c_str());
}

std::expected<void, support::IoError> ReplacingFile::write(std::string_view bytes) {
  if (done_ || fd_ < 0) return std::unexpected(support::IoError{support::IoError::Kind::Other, "file is closed"});
  return support::FdSink(fd_).write_all(bytes);
}

std::expected<void, rpc::RpcError> ReplacingFile::commit() {
  if (done_ || fd_ < 0) return std::unexpected(local_file_error(to_, support::IoError{support::IoError::Kind::Other, "file is closed"}));
  auto fail = [&](int err) {
    auto error = local_file_error(to_, support::IoError::from_errno(err));
    discard();
    return std::unexpected(std::move(error));
  };
  if (::fsync(fd_) != 0) return fail(errno);
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) return fail(errno);
  if (::rename(new_path_.c_str(), to_.c_str()) != 0) return fail(errno);
  done_ = true;
  return {};
}

} // namespace codehost
