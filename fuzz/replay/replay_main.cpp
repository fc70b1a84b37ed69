// Runs a fuzz target without libFuzzer: every file named on the command line, and every file of
// every folder named there (in name order), is fed once to the target's entry point. The target
// stops the process on a broken check, so the last input named on stderr is the one that broke
// it. This is how each target's seeds run as a test in every build, with any compiler.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// The inputs an argument names: the file itself, or a folder's regular files sorted by name.
bool inputs_of(const fs::path& argument, std::vector<fs::path>& inputs) {
  std::error_code error;
  if (fs::is_regular_file(argument, error)) {
    inputs.push_back(argument);
    return true;
  }
  if (!fs::is_directory(argument, error)) return false;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(argument, error))
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  if (error) return false;
  std::sort(files.begin(), files.end());
  inputs.insert(inputs.end(), files.begin(), files.end());
  return true;
}

// The whole file in a buffer of exactly its size, so that a read past the end is a read past
// the allocation, as under the fuzzer.
bool replay(const fs::path& input) {
  std::error_code error;
  const auto size = static_cast<std::size_t>(fs::file_size(input, error));
  if (error) return false;
  std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[size == 0 ? 1 : size]);
  std::ifstream file(input, std::ios::binary);
  if (!file.read(reinterpret_cast<char*>(data.get()), static_cast<std::streamsize>(size))) return false;
  std::fprintf(stderr, "replaying %s (%zu bytes)\n", input.string().c_str(), size);
  LLVMFuzzerTestOneInput(data.get(), size);
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE-OR-FOLDER...\n", argv[0]);
    return 2;
  }
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i)
    if (!inputs_of(argv[i], inputs)) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
  // A seeds folder left empty would make a test that tests nothing.
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs to replay\n");
    return 1;
  }
  for (const fs::path& input : inputs)
    if (!replay(input)) {
      std::fprintf(stderr, "cannot read %s\n", input.string().c_str());
      return 1;
    }
  std::fprintf(stderr, "replayed %zu inputs\n", inputs.size());
  return 0;
}
