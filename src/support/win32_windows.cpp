#include "support/win32.hpp"

#include <algorithm>
#include <cerrno>

#include "support/utf8.hpp"

namespace support::win32 {

std::wstring wide(std::string_view utf8) {
  std::u16string units = utf16_from_utf8(utf8);
  return std::wstring(units.begin(), units.end());
}

std::string narrow(std::wstring_view wide) {
  return utf8_from_utf16(std::u16string(wide.begin(), wide.end()));
}

int errno_from_code(DWORD code) {
  switch (code) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
  case ERROR_INVALID_DRIVE:
  case ERROR_BAD_NETPATH:
  case ERROR_BAD_NET_NAME:
  case ERROR_INVALID_NAME:
  case ERROR_BAD_PATHNAME: return ENOENT;
  case ERROR_ACCESS_DENIED:
  case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION:
  case ERROR_CURRENT_DIRECTORY: return EACCES;
  case ERROR_FILE_EXISTS:
  case ERROR_ALREADY_EXISTS: return EEXIST;
  case ERROR_BROKEN_PIPE:
  case ERROR_NO_DATA:
  case ERROR_PIPE_NOT_CONNECTED: return EPIPE;
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL: return ENOSPC;
  case ERROR_NOT_ENOUGH_MEMORY:
  case ERROR_OUTOFMEMORY: return ENOMEM;
  case ERROR_WRITE_PROTECT: return EROFS;
  case ERROR_DIRECTORY: return ENOTDIR;
  case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
  case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
  case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
  case ERROR_INVALID_HANDLE: return EBADF;
  case ERROR_INVALID_PARAMETER: return EINVAL;
  case ERROR_OPERATION_ABORTED: return EINTR;
  case ERROR_IO_DEVICE:
  case ERROR_CRC: return EIO;
  case WSAEINTR: return EINTR;
  case WSAEBADF:
  case WSAENOTSOCK: return EBADF;
  case WSAEACCES: return EACCES;
  case WSAEINVAL: return EINVAL;
  case WSAEMFILE: return EMFILE;
  case WSAEWOULDBLOCK: return EWOULDBLOCK;
  case WSAEINPROGRESS: return EINPROGRESS;
  case WSAEALREADY: return EALREADY;
  case WSAEMSGSIZE: return EMSGSIZE;
  case WSAEAFNOSUPPORT:
  case WSAEPFNOSUPPORT: return EAFNOSUPPORT;
  case WSAEADDRINUSE: return EADDRINUSE;
  case WSAEADDRNOTAVAIL: return EADDRNOTAVAIL;
  case WSAENETDOWN: return ENETDOWN;
  case WSAENETUNREACH: return ENETUNREACH;
  case WSAENETRESET: return ENETRESET;
  case WSAECONNABORTED: return ECONNABORTED;
  case WSAECONNRESET: return ECONNRESET;
  case WSAENOBUFS: return ENOBUFS;
  case WSAEISCONN: return EISCONN;
  case WSAENOTCONN: return ENOTCONN;
  case WSAETIMEDOUT: return ETIMEDOUT;
  case WSAECONNREFUSED: return ECONNREFUSED;
  case WSAEHOSTUNREACH: return EHOSTUNREACH;
  case WSAEHOSTDOWN: return EHOSTUNREACH;
  default: return 0;
  }
}

int errno_value(DWORD code) {
  int err = errno_from_code(code);
  return err != 0 ? err : -static_cast<int>(code);
}

IoError error_from_code(DWORD code) {
  if (int err = errno_from_code(code); err != 0) return IoError::from_errno(err);
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length > 0 ? narrow(std::wstring_view(text, length)) : "system error";
  if (text) LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  return IoError{IoError::Kind::Os, message + " (os error " + std::to_string(code) + ")"};
}

IoError last_error() { return error_from_code(GetLastError()); }

namespace {

constexpr DWORD kMaxTransfer = 1u << 30;

} // namespace

std::expected<std::size_t, DWORD> read_some(HANDLE handle, char* data, std::size_t size) {
  DWORD got = 0;
  if (ReadFile(handle, data, static_cast<DWORD>(std::min<std::size_t>(size, kMaxTransfer)), &got, nullptr)) return got;
  DWORD code = GetLastError();
  if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return 0;
  return std::unexpected(code);
}

std::expected<void, IoError> write_all(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD put = 0;
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kMaxTransfer)), &put, nullptr))
      return std::unexpected(last_error());
    if (put == 0) return std::unexpected(IoError{IoError::Kind::Other, "failed to write whole buffer"});
    bytes.remove_prefix(put);
  }
  return {};
}

} // namespace support::win32
