// Feeds arbitrary bytes to the whole debug adapter as its standard input: the reader thread, the
// message decoder, the request loop and the output writer, with the scripted host connector, so
// that a launch or attach succeeds and its session's threads run.
// Besides crashes and sanitizer reports it fails on a lock taken under another (the lock checks
// are built in), on output that is not a run of whole frames with rising `seq`, and on a
// diagnostic that is not one "[error] dap: " line. Memory stays within the body limit and the
// header-line cap; an allocation beyond the fuzzer's malloc limit fails the run.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "dap/adapter.hpp"
#include "dap/fake_session.hpp"
#include "support/json.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

// Everything written must be whole frames, each a JSON object numbered one after the other.
void check_frames(std::string_view out) {
  static constexpr std::string_view kHead = "Content-Length: ";
  std::uint64_t expected_seq = 1;
  while (!out.empty()) {
    require(out.starts_with(kHead));
    std::size_t end = out.find("\r\n\r\n");
    require(end != std::string_view::npos);
    std::string digits(out.substr(kHead.size(), end - kHead.size()));
    require(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos);
    std::size_t length = std::stoull(digits);
    out.remove_prefix(end + 4);
    require(out.size() >= length);
    auto message = json::parse(out.substr(0, length));
    require(message && message->is_object());
    const json::Value* seq = message->find("seq");
    require(seq && seq->as_u64() == expected_seq);
    ++expected_seq;
    out.remove_prefix(length);
  }
}

void check_errors(std::string_view errors) {
  while (!errors.empty()) {
    require(errors.starts_with("[error] dap: "));
    std::size_t end = errors.find('\n');
    require(end != std::string_view::npos);
    errors.remove_prefix(end + 1);
  }
}

struct ReaderEnd {
  std::mutex mutex;
  std::condition_variable changed;
  bool ended = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto sink = std::make_unique<support::StringSink>();
  support::StringSink* written = sink.get();
  // Short waits: a launch and configurationDone start a session's threads, whose end is waited for.
  dap::AdapterLimits limits;
  limits.source_wait = std::chrono::milliseconds(10);
  limits.end_wait = std::chrono::milliseconds(10);
  limits.call_poll = std::chrono::milliseconds(1);
  auto state = dap::new_adapter_state(std::make_shared<dap::OutputWriter>(std::move(sink)), limits);
  auto errors = std::make_shared<std::string>();
  auto reader = std::make_shared<ReaderEnd>();
  auto log = std::make_shared<daptest::CallLog>();
  daptest::FakeConnector connector(log);

  dap::AdapterIo io;
  // Small chunks reach the reader's edge cases with short inputs.
  io.input = std::make_unique<support::MemorySource>(input, size % 7 + 1);
  // Only the reader thread reports, so the text needs no lock of its own.
  io.errors = [errors](std::string_view line) { errors->append(line); };
  io.reader_ended = [reader] {
    std::lock_guard lock(reader->mutex);
    reader->ended = true;
    reader->changed.notify_all();
  };
  require(dap::run_adapter(state, std::move(io), &connector) == 0);
  {
    // The reader may still be reading after a `disconnect`; the input must outlive it.
    std::unique_lock lock(reader->mutex);
    reader->changed.wait(lock, [&] { return reader->ended; });
  }
  // A launch's session threads hold the state until they have ended; they may write till then.
  for (int i = 0; i < 5000 && state.use_count() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  require(state.use_count() == 1);
  check_frames(written->out);
  check_errors(*errors);
  return 0;
}
