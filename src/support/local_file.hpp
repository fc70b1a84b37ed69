// Local files named by UTF-8 paths, the protocol's form, opened through the platform's own calls
// (UTF-16 names on Windows) and failing with the system's error texts.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "support/io.hpp"

namespace support {

// A file open for reading; closed when dropped. A folder opens, as on POSIX, and fails to read
// with "Is a directory".
class LocalFile final : public ByteSource {
public:
  static std::expected<LocalFile, IoError> open_for_reading(const std::string& path);
  LocalFile(LocalFile&& other) noexcept;
  LocalFile& operator=(LocalFile&&) = delete;
  LocalFile(const LocalFile&) = delete;
  ~LocalFile() override;

  std::expected<std::size_t, IoError> read(char* data, std::size_t size) override;
  std::expected<std::uint64_t, IoError> size() const;
  // The next read starts at offset.
  std::expected<void, IoError> seek(std::uint64_t offset);

private:
  LocalFile(std::intptr_t handle, bool folder) : handle_(handle), folder_(folder) {}
  std::intptr_t handle_;
  bool folder_;
};

// A file made by create, which fails ("File exists", and *name_taken set) when the name is
// taken; open for writing and closed (without syncing) when dropped.
class NewFile final : public ByteSink {
public:
  static std::expected<NewFile, IoError> create(const std::string& path, bool* name_taken = nullptr);
  NewFile(NewFile&& other) noexcept;
  NewFile& operator=(NewFile&&) = delete;
  NewFile(const NewFile&) = delete;
  ~NewFile() override { close(); }

  std::expected<void, IoError> write_all(std::string_view bytes) override;
  std::expected<void, IoError> flush() override { return {}; }
  // Puts the bytes on the disk, then closes the file.
  std::expected<void, IoError> sync_and_close();
  void close() noexcept;
  bool is_open() const { return handle_ != -1; }

private:
  explicit NewFile(std::intptr_t handle) : handle_(handle) {}
  std::intptr_t handle_;
};

// Renames from to to in one step, replacing a file that is there: a reader sees the old file or
// the new one, never a part. On Windows the move is written through before it returns.
std::expected<void, IoError> replace_file(const std::string& from, const std::string& to);

void remove_file(const std::string& path) noexcept;

// The size of the file at path; nothing when it cannot be read.
std::optional<std::uint64_t> file_size(const std::string& path);

// The whole content of the file at path.
std::expected<std::string, IoError> read_whole_file(const std::string& path);

} // namespace support
