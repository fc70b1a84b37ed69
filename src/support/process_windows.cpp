#include "support/process.hpp"

#include <fcntl.h>
#include <io.h>

#include "support/command_line.hpp"
#include "support/win32.hpp"

namespace support {

namespace {

std::string own_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) return win32::narrow(std::wstring_view(path.data(), n));
    path.resize(path.size() * 2);
  }
}

} // namespace

std::vector<std::string> process_arguments(int, char**) {
  const wchar_t* line = GetCommandLineW();
  return split_command_line(line ? win32::narrow(line) : std::string(), own_path());
}

void prepare_standard_streams() {
  // A write to a closed pipe already fails here; what must not happen is "\n" becoming "\r\n".
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
}

bool standard_input_present() {
  HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
  return h != nullptr && h != INVALID_HANDLE_VALUE;
}

unsigned long process_id() { return GetCurrentProcessId(); }

} // namespace support
