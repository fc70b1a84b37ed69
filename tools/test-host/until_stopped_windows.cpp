/*
 * Ctrl+C, Ctrl+Break and the end of standard input all set one event that wait_until_stopped
 * blocks on, so prepare_to_stop must create it first.
 */
#include "until_stopped.hpp"

#include <windows.h>

#include <filesystem>
#include <iostream>
#include <thread>

namespace {

HANDLE stopped = nullptr;

BOOL WINAPI on_control(DWORD) {
  SetEvent(stopped);
  // TRUE keeps the default handler from ending the process on Ctrl+C, so main can still clean up.
  return TRUE;
}

} // namespace

void prepare_to_stop() {
  // Manual reset, initially unset: a stop that arrives before the wait is kept.
  stopped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(on_control, TRUE);
}

void wait_until_stopped() {
  std::thread([] {
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) && got > 0) {
    }
    SetEvent(stopped);
  }).detach();
  WaitForSingleObject(stopped, INFINITE);
}

std::optional<std::string> make_private_folder() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  for (unsigned attempt = 0; !error && attempt < 100; ++attempt) {
    std::filesystem::path dir = base / ("test-host-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt));
    // False without an error means the folder already exists, so the next number is tried; an
    // error ends the loop.
    if (std::filesystem::create_directory(dir, error)) return dir.string();
  }
  std::cerr << "test-host: no private folder: " << error.message() << "\n";
  return std::nullopt;
}
