#include "support/local_file.hpp"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "support/win32.hpp"

namespace support {

namespace {

HANDLE handle_of(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
std::intptr_t value_of(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

bool is_folder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

std::expected<LocalFile, IoError> LocalFile::open_for_reading(const std::string& path) {
  std::wstring name = win32::wide(path);
  HANDLE h = CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) return LocalFile(value_of(h), false);
  DWORD code = GetLastError();
  if (code == ERROR_ACCESS_DENIED && is_folder(name)) return LocalFile(-1, true);
  return std::unexpected(win32::error_from_code(code));
}

LocalFile::~LocalFile() {
  if (handle_ != -1) CloseHandle(handle_of(handle_));
}

std::expected<std::size_t, IoError> LocalFile::read(char* data, std::size_t size) {
  if (folder_) return std::unexpected(IoError::from_errno(EISDIR));
  auto got = win32::read_some(handle_of(handle_), data, size);
  if (!got) return std::unexpected(win32::error_from_code(got.error()));
  return *got;
}

std::expected<std::uint64_t, IoError> LocalFile::size() const {
  if (folder_) return 0;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle_of(handle_), &size)) return std::unexpected(win32::last_error());
  return static_cast<std::uint64_t>(size.QuadPart);
}

std::expected<void, IoError> LocalFile::seek(std::uint64_t offset) {
  if (folder_) return {};
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(handle_of(handle_), to, nullptr, FILE_BEGIN)) return std::unexpected(win32::last_error());
  return {};
}

std::expected<NewFile, IoError> NewFile::create(const std::string& path, bool* name_taken) {
  HANDLE h = CreateFileW(win32::wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD code = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  if (name_taken) *name_taken = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
  if (h == INVALID_HANDLE_VALUE) return std::unexpected(win32::error_from_code(code));
  return NewFile(value_of(h));
}

std::expected<void, IoError> NewFile::write_all(std::string_view bytes) {
  if (handle_ == -1) return std::unexpected(IoError{IoError::Kind::Other, "file is closed"});
  return win32::write_all(handle_of(handle_), bytes);
}

std::expected<void, IoError> NewFile::sync_and_close() {
  if (handle_ == -1) return std::unexpected(IoError{IoError::Kind::Other, "file is closed"});
  if (!FlushFileBuffers(handle_of(handle_))) return std::unexpected(win32::last_error());
  if (!CloseHandle(handle_of(std::exchange(handle_, -1)))) return std::unexpected(win32::last_error());
  return {};
}

void NewFile::close() noexcept {
  if (handle_ != -1) CloseHandle(handle_of(std::exchange(handle_, -1)));
}

std::expected<void, IoError> replace_file(const std::string& from, const std::string& to) {
  std::wstring target = win32::wide(to);
  if (MoveFileExW(win32::wide(from).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
  DWORD code = GetLastError();
  // As rename does elsewhere: a folder in the way is named as such.
  if (code == ERROR_ACCESS_DENIED && is_folder(target)) return std::unexpected(IoError::from_errno(EISDIR));
  return std::unexpected(win32::error_from_code(code));
}

void remove_file(const std::string& path) noexcept { DeleteFileW(win32::wide(path).c_str()); }

std::optional<std::uint64_t> file_size(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(win32::wide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

} // namespace support
