// The Windows body of the byte streams over file descriptors and of the error texts. The
// descriptors are the C runtime's; reads and writes go to their handles directly, so no text-mode
// translation touches the bytes, and a pipe whose writer has gone reads as the end of input.
#include "support/io.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <io.h>

#include "support/win32.hpp"

namespace support {

namespace {

struct ErrnoText {
  int err;         // the C runtime's value
  int number;      // the value the user reads, the same on every platform
  const char* text;
};

// The texts and numbers of the errors this program reports, as the user reads them elsewhere.
constexpr ErrnoText kErrnoTexts[] = {
    {EPERM, 1, "Operation not permitted"},
    {ENOENT, 2, "No such file or directory"},
    {EINTR, 4, "Interrupted system call"},
    {EIO, 5, "Input/output error"},
    {EBADF, 9, "Bad file descriptor"},
    {EAGAIN, 11, "Resource temporarily unavailable"},
    {EWOULDBLOCK, 11, "Resource temporarily unavailable"},
    {ENOMEM, 12, "Cannot allocate memory"},
    {EACCES, 13, "Permission denied"},
    {EBUSY, 16, "Device or resource busy"},
    {EEXIST, 17, "File exists"},
    {EXDEV, 18, "Invalid cross-device link"},
    {ENOTDIR, 20, "Not a directory"},
    {EISDIR, 21, "Is a directory"},
    {EINVAL, 22, "Invalid argument"},
    {EMFILE, 24, "Too many open files"},
    {EFBIG, 27, "File too large"},
    {ENOSPC, 28, "No space left on device"},
    {EROFS, 30, "Read-only file system"},
    {EPIPE, 32, "Broken pipe"},
    {ENAMETOOLONG, 36, "File name too long"},
    {ENOTEMPTY, 39, "Directory not empty"},
    {EMSGSIZE, 90, "Message too long"},
    {EAFNOSUPPORT, 97, "Address family not supported by protocol"},
    {EADDRINUSE, 98, "Address already in use"},
    {EADDRNOTAVAIL, 99, "Cannot assign requested address"},
    {ENETDOWN, 100, "Network is down"},
    {ENETUNREACH, 101, "Network is unreachable"},
    {ENETRESET, 102, "Network dropped connection on reset"},
    {ECONNABORTED, 103, "Software caused connection abort"},
    {ECONNRESET, 104, "Connection reset by peer"},
    {ENOBUFS, 105, "No buffer space available"},
    {EISCONN, 106, "Transport endpoint is already connected"},
    {ENOTCONN, 107, "Transport endpoint is not connected"},
    {ETIMEDOUT, 110, "Connection timed out"},
    {ECONNREFUSED, 111, "Connection refused"},
    {EHOSTUNREACH, 113, "No route to host"},
    {EALREADY, 114, "Operation already in progress"},
    {EINPROGRESS, 115, "Operation now in progress"},
};

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

} // namespace

IoError IoError::from_errno(int err) {
  if (err < 0) return win32::error_from_code(static_cast<DWORD>(-err)); // a system code without an errno
  IoError e;
  e.kind = Kind::Os;
  for (const ErrnoText& known : kErrnoTexts)
    if (known.err == err) {
      e.text = std::string(known.text) + " (os error " + std::to_string(known.number) + ")";
      return e;
    }
  e.text = std::string(std::strerror(err)) + " (os error " + std::to_string(err) + ")";
  return e;
}

std::expected<std::size_t, IoError> FdSource::read(char* data, std::size_t size) {
  HANDLE h = handle_of(fd_);
  if (h == INVALID_HANDLE_VALUE) return std::unexpected(IoError::from_errno(EBADF));
  auto got = win32::read_some(h, data, size);
  if (got) return *got;
  // A folder given as the stream reads as it does elsewhere.
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return std::unexpected(IoError::from_errno(EISDIR));
  return std::unexpected(win32::error_from_code(got.error()));
}

std::expected<void, IoError> FdSink::write_all(std::string_view bytes) {
  HANDLE h = handle_of(fd_);
  if (h == INVALID_HANDLE_VALUE) return std::unexpected(IoError::from_errno(EBADF));
  return win32::write_all(h, bytes);
}

void write_stderr(std::string_view text) {
  HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return;
  (void)win32::write_all(h, text); // nowhere to tell a failure
}

} // namespace support
