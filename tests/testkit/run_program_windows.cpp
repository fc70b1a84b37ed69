// The Windows body: the program starts with CreateProcessW on a command line quoted by the
// Windows rules, its standard streams are anonymous pipes, and it is waited for on its handle.
#include "testkit/run_program.hpp"

#include <windows.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "support/win32.hpp"

namespace testkit {

namespace {

HANDLE handle_of(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }
std::intptr_t value_of(HANDLE h) { return reinterpret_cast<std::intptr_t>(h); }

// Reads the pipe to its end.
void read_all(HANDLE pipe, std::string& into) {
  char buffer[65536];
  for (auto got = support::win32::read_some(pipe, buffer, sizeof buffer); got && *got > 0;
       got = support::win32::read_some(pipe, buffer, sizeof buffer))
    into.append(buffer, *got);
}

} // namespace

Spawned spawn_program(const std::string& path, const std::vector<std::string>& args, Input input) {
  // The child's ends are inheritable only while it is made, so no other child takes them along
  // and keeps a pipe open after this one has ended.
  static std::mutex spawning;
  std::lock_guard guard(spawning);
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE in_read, in_write, out_read, out_write, err_read, err_write;
  if (!CreatePipe(&in_read, &in_write, &inherit, 0) || !CreatePipe(&out_read, &out_write, &inherit, 0) ||
      !CreatePipe(&err_read, &err_write, &inherit, 0))
    throw std::runtime_error("pipe failed");
  for (HANDLE own : {in_write, out_read, err_read}) SetHandleInformation(own, HANDLE_FLAG_INHERIT, 0);
  if (input != Input::Pipe) {
    CloseHandle(in_read);
    in_read = INVALID_HANDLE_VALUE; // no standard input at all
  }
  if (input == Input::Folder) {
    std::wstring folder = std::filesystem::temp_directory_path().wstring();
    in_read = CreateFileW(folder.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in_read;
  startup.hStdOutput = out_write;
  startup.hStdError = err_write;
  std::wstring line = support::win32::wide(windows_command_line(path, args));
  PROCESS_INFORMATION process{};
  BOOL started = CreateProcessW(support::win32::wide(path).c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                nullptr, nullptr, &startup, &process);
  for (HANDLE theirs : {in_read, out_write, err_write})
    if (theirs && theirs != INVALID_HANDLE_VALUE) CloseHandle(theirs);
  if (!started) {
    for (HANDLE own : {in_write, out_read, err_read}) CloseHandle(own);
    throw std::runtime_error("cannot start " + path + ": " + support::win32::last_error().text);
  }
  CloseHandle(process.hThread);
  return Spawned{value_of(process.hProcess), value_of(in_write), value_of(out_read), value_of(err_read)};
}

RunResult run_program(const std::string& path, const std::vector<std::string>& args, const std::string& input,
                      RunOptions options) {
  Spawned child = spawn_program(path, args, options.input);
  HANDLE process = handle_of(child.pid), in = handle_of(child.in), out = handle_of(child.out), err = handle_of(child.err);
  if (options.close_stdout) {
    CloseHandle(out);
    out = nullptr;
  }
  RunResult result;
  std::thread writer([in, &input] {
    std::size_t written = 0;
    while (written < input.size()) {
      DWORD put = 0;
      DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(input.size() - written, 65536));
      if (!WriteFile(in, input.data() + written, chunk, &put, nullptr)) break; // the program closed its input
      written += put;
    }
    CloseHandle(in);
  });
  std::thread out_reader([out, &result] {
    if (out) read_all(out, result.out);
  });
  std::thread err_reader([err, &result] { read_all(err, result.err); });

  if (WaitForSingleObject(process, static_cast<DWORD>(options.timeout.count())) != WAIT_OBJECT_0) {
    result.timed_out = true;
    TerminateProcess(process, 1);
    WaitForSingleObject(process, INFINITE);
  }
  writer.join();
  out_reader.join();
  err_reader.join();
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  result.status = result.timed_out ? -1 : static_cast<int>(code);
  for (HANDLE h : {process, out, err})
    if (h) CloseHandle(h);
  return result;
}

// The stack of a Windows program's main thread is the one its header asks for: a copy of the
// program with 1 MiB there (the header's SizeOfStackReserve) runs as on a 1 MiB ulimit elsewhere.
Command with_small_stack(const std::string& path, const std::vector<std::string>& args) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::uint32_t header = 0;
  if (image.size() < 0x40) throw std::runtime_error(path + " is not a program");
  std::memcpy(&header, image.data() + 0x3C, 4);
  const std::size_t stack_reserve = header + 24 + 72; // PE32+ optional header, SizeOfStackReserve
  if (image.size() < stack_reserve + 8 || image.compare(header, 4, std::string("PE\0\0", 4)) != 0)
    throw std::runtime_error(path + " is not a PE program");
  const std::uint64_t one_mib = std::uint64_t{1} << 20;
  std::memcpy(image.data() + stack_reserve, &one_mib, 8);
  static std::atomic<unsigned> copies{0};
  std::filesystem::path copy = std::filesystem::temp_directory_path() /
                               ("small-stack-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++copies) + ".exe");
  std::ofstream(copy, std::ios::binary) << image;
  return Command{copy.string(), args};
}

} // namespace testkit
