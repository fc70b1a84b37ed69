// Shared by the Windows bodies of the platform layer (the *_windows.cpp files) and nothing else:
// names and errors at the Windows API.
#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include <windows.h>

#include "support/io.hpp"

namespace support::win32 {

// A UTF-8 name as the wide string the API takes, and back.
std::wstring wide(std::string_view utf8);
std::string narrow(std::wstring_view wide);

// The errno value a Windows or Windows Sockets error code stands for, so that the user reads the
// same text on every platform; 0 for a code with no such counterpart.
int errno_from_code(DWORD code);
// errno_from_code, or the negated code where there is no counterpart: IoError::from_errno takes
// either and gives the system's own message for the latter.
int errno_value(DWORD code);

// The error as IoError::from_errno gives it where the code has an errno counterpart; otherwise
// the system's own message with the code, "... (os error N)".
IoError error_from_code(DWORD code);
IoError last_error();

// One ReadFile of up to `size` bytes (as much as one call takes): the bytes read, 0 at the end of
// input (the writer's end of a pipe closed, or the end of a file), else the call's error code.
std::expected<std::size_t, DWORD> read_some(HANDLE handle, char* data, std::size_t size);
// WriteFile until every byte is written.
std::expected<void, IoError> write_all(HANDLE handle, std::string_view bytes);

} // namespace support::win32
