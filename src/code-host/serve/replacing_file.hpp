// Writing a local file that may already exist, so that the user's file is only ever replaced by a
// complete one: the bytes go into a new file beside it (a unique name, created exclusively), which
// is renamed over the target only when everything was written. A failure or a cancel deletes only
// the new file; the file that was there keeps its content.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "host-rpc/rpc_error.hpp"
#include "support/io.hpp"
#include "support/local_file.hpp"

namespace codehost {

class ReplacingFile {
public:
  // Creates the new file beside `to`. Failure: the local file error naming `to`.
  static std::expected<ReplacingFile, rpc::RpcError> create(std::string to);

  ReplacingFile(ReplacingFile&& other) noexcept;
  ReplacingFile& operator=(ReplacingFile&&) = delete;
  ReplacingFile(const ReplacingFile&) = delete;
  ~ReplacingFile(); // not committed: the new file is closed and deleted

  // Appends bytes to the new file; the system's error on failure.
  std::expected<void, support::IoError> write(std::string_view bytes);
  // Flushes and closes the new file and renames it over `to`. Failure: the local file error
  // naming `to`, and the new file is deleted.
  std::expected<void, rpc::RpcError> commit();

  const std::string& target() const { return to_; }
  const std::string& new_path() const { return new_path_; }

private:
  ReplacingFile(std::string to, std::string new_path, support::NewFile file)
      : to_(std::move(to)), new_path_(std::move(new_path)), file_(std::move(file)) {}
  void discard() noexcept;

  std::string to_;
  std::string new_path_;
  support::NewFile file_;
  bool done_ = false; // committed, or discarded
};

} // namespace codehost
