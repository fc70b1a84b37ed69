#include "support/thread_name.hpp"

#include "support/win32.hpp"

namespace support {

void name_current_thread(const std::string& name) {
  // Looked up at run time: systems before Windows 10 have no thread names.
  using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  static const auto set = reinterpret_cast<SetDescription>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
  if (set) set(GetCurrentThread(), win32::wide(name).c_str());
}

} // namespace support
