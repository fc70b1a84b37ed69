#include "code-host/serve/replacing_file.hpp"

#include <atomic>
#include <utility>

#include "code-host/serve/local_file_error.hpp"
#include "support/process.hpp"

namespace codehost {

namespace {

// Names that no other writer of this process, nor another process, picks: the process id and a
// counter, with a retry when the name is taken all the same.
std::string candidate(const std::string& to, unsigned attempt) {
  static std::atomic<unsigned long long> counter{0};
  return to + "." + std::to_string(support::process_id()) + "-" + std::to_string(counter.fetch_add(1) + 1) + "-" +
         std::to_string(attempt) + ".part";
}

} // namespace

std::expected<ReplacingFile, rpc::RpcError> ReplacingFile::create(std::string to) {
  for (unsigned attempt = 0;; ++attempt) {
    std::string path = candidate(to, attempt);
    bool taken = false;
    auto file = support::NewFile::create(path, &taken);
    if (file) return ReplacingFile(std::move(to), std::move(path), std::move(*file));
    if (!taken || attempt == 16)
      return std::unexpected(local_file_error(to, std::move(file.error())));
  }
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : to_(std::move(other.to_)), new_path_(std::move(other.new_path_)), file_(std::move(other.file_)),
      done_(std::exchange(other.done_, true)) {}

ReplacingFile::~ReplacingFile() { discard(); }

void ReplacingFile::discard() noexcept {
  if (done_) return;
  done_ = true;
  file_.close();
  support::remove_file(new_path_);
}

std::expected<void, support::IoError> ReplacingFile::write(std::string_view bytes) {
  if (done_ || !file_.is_open()) return std::unexpected(support::IoError{support::IoError::Kind::Other, "file is closed"});
  return file_.write_all(bytes);
}

std::expected<void, rpc::RpcError> ReplacingFile::commit() {
  if (done_ || !file_.is_open())
    return std::unexpected(local_file_error(to_, support::IoError{support::IoError::Kind::Other, "file is closed"}));
  auto fail = [&](support::IoError io) {
    auto error = local_file_error(to_, std::move(io));
    discard();
    return std::unexpected(std::move(error));
  };
  if (auto synced = file_.sync_and_close(); !synced) return fail(std::move(synced.error()));
  if (auto moved = support::replace_file(new_path_, to_); !moved) return fail(std::move(moved.error()));
  done_ = true;
  return {};
}

} // namespace codehost
