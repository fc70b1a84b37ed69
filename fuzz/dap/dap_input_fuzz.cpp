// Feeds arbitrary bytes to the whole debug adapter as its standard input: the reader thread, the
// message decoder, the request loop and the output writer, with the scripted host connector, so
// that a launch or attach succeeds and its session's threads run.
// Besides crashes and sanitizer reports it fails on a lock taken under another (the lock checks
// are built in), on output that is not a run of whole frames with rising `seq`, and on a
// diagnostic that is not one "[error] dap: " line. Memory stays within the body limit and the
// header-line cap; an allocation beyond the fuzzer's malloc limit fails the run.
//
// An input that begins with the byte 0xD5 is read as a script instead: each pair of bytes picks a
// request (launch, stackTrace, scopes, variables, setVariable, evaluate, the steps, ...) and its
// argument, sent with seq 1, 2, ... against scripted sessions whose job stops at the start and
// after every step. Then every request must get exactly one response, and a watchdog fails the
// run when nothing is written and the loop has not ended for 10 seconds.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

constexpr std::uint8_t kScriptMark = 0xD5;

const char* const kOrvex = R"("orvex":{"host":"h","user":"u","password":"p"})";

// The request a pair of script bytes stands for, framed, with that seq.
std::string scripted_request(std::uint8_t pick, std::uint8_t p, std::uint64_t seq) {
  static const char* const kExpressions[] = {"X", "X = 1", "EVAL  Y ", "  ", "eval", "DS.A"};
  static const char* const kContexts[] = {"repl", "hover", "watch", ""};
  std::string command;
  std::string arguments;
  const std::string n = std::to_string(p % 9);
  switch (pick % 14) {
  case 0: command = "launch"; arguments = std::string(R"({"program":"DEVLIB/HELLO",)") + kOrvex + "}"; break;
  case 1: command = "configurationDone"; break;
  case 2: command = "stackTrace"; arguments = R"({"startFrame":)" + std::to_string(p % 4) + R"(,"levels":)" + std::to_string(p / 4 % 4) + "}"; break;
  case 3: command = "scopes"; arguments = R"({"frameId":)" + std::to_string(p % 5) + "}"; break;
  case 4: command = "variables"; arguments = R"({"variablesReference":)" + n + "}"; break;
  case 5: command = "setVariable"; arguments = R"({"variablesReference":)" + n + R"(,"name":"a","value":"1"})"; break;
  case 6:
    command = "evaluate";
    arguments = std::string(R"({"expression":")") + kExpressions[p % 6] + R"(","context":")" + kContexts[p / 6 % 4] + "\"}";
    break;
  case 7: command = p % 2 ? "next" : "stepIn"; break;
  case 8: command = "continue"; break;
  case 9: command = "threads"; break;
  case 10: command = "attach"; arguments = std::string(R"({"job":"123456/U/J",)") + kOrvex + "}"; break;
  case 11: command = "terminate"; break;
  case 12: command = "orvex/debugSource"; arguments = R"({"id":)" + std::to_string(p % 3) + R"(,"path":"/a.rpgle"})"; break;
  default: command = "evaluate"; arguments = R"({"expression":"X","frameId":)" + std::to_string(p % 3) + "}"; break;
  }
  std::string body = R"({"seq":)" + std::to_string(seq) + R"(,"type":"request","command":")" + command + "\"";
  if (!arguments.empty()) body += R"(,"arguments":)" + arguments;
  body += "}";
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Sessions whose job is stopped with a stack and variables to look at, and stops after each step.
void script_sessions(daptest::FakeConnector& connector, const std::shared_ptr<daptest::CallLog>& log) {
  const ipc::JobId job{"QPADEV0001", "U", "123456"};
  for (int i = 0; i < 4; ++i) {
    auto session = std::make_unique<daptest::FakeDebugSession>(log);
    session->events.push_back(tev::DebugEvent{tev::DebugEvent::Stopped{
        job, tev::StopReason{tev::StopReason::Breakpoint{}}, {{"DEVLIB", "HELLO"}, "HELLO", "HELLO", 3, 300, ipc::View::Source}}});
    session->stop_on_resume = job;
    for (int k = 0; k < 8; ++k) {
      session->stacks.push_back(std::vector<dap::HostFrame>{{"DEVLIB", "HELLO", "HELLO", "MAIN", 300, 3, k % 2 == 0},
                                                            {"DEVLIB", "HELLO", "", "", 12, 0, false},
                                                            {"QSYS", "QCMD", "", "", 0, 0, false}});
      session->variables.push_back(std::vector<dap::HostVariable>{{"DS", "DS", "", true}, {"DS.A", "INT(5)", "1", false},
                                                                  {"ds.b", "INT(5)", "2", false}});
    }
    connector.sessions.push_back(std::unique_ptr<dap::DebugSession>(std::move(session)));
  }
}

// Each of the requests 1 .. count has exactly one response.
void check_one_response_each(std::string_view out, std::uint64_t count) {
  std::vector<int> responses(count + 1, 0);
  static constexpr std::string_view kHead = "Content-Length: ";
  while (!out.empty()) {
    std::size_t end = out.find("\r\n\r\n");
    std::size_t length = std::stoull(std::string(out.substr(kHead.size(), end - kHead.size())));
    out.remove_prefix(end + 4);
    auto message = json::parse(out.substr(0, length));
    out.remove_prefix(length);
    const json::Value* type = message->find("type");
    if (!type || type->if_string() == nullptr || *type->if_string() != "response") continue;
    const json::Value* success = message->find("success");
    require(success && success->is_bool() && message->find("command"));
    auto seq = message->find("request_seq") ? message->find("request_seq")->as_u64() : std::nullopt;
    require(seq && *seq >= 1 && *seq <= count);
    ++responses[*seq];
  }
  for (std::uint64_t i = 1; i <= count; ++i) require(responses[i] == 1);
}

// The output's length, readable from the watchdog while the adapter writes.
class CountingSink final : public support::ByteSink {
public:
  explicit CountingSink(std::shared_ptr<std::atomic<std::size_t>> written) : written_(std::move(written)) {}
  std::expected<void, support::IoError> write_all(std::string_view bytes) override {
    std::lock_guard lock(mutex_);
    out_.append(bytes);
    written_->fetch_add(bytes.size());
    return {};
  }
  std::expected<void, support::IoError> flush() override { return {}; }
  std::string out() {
    std::lock_guard lock(mutex_);
    return out_;
  }

private:
  std::mutex mutex_;
  std::string out_;
  std::shared_ptr<std::atomic<std::size_t>> written_;
};

struct ReaderEnd {
  std::mutex mutex;
  std::condition_variable changed;
  bool ended = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const bool scripted = size > 0 && data[0] == kScriptMark;
  std::string script;
  std::uint64_t requests = 0;
  if (scripted) {
    for (std::size_t i = 1; i + 1 < size && requests < 64; i += 2) script += scripted_request(data[i], data[i + 1], ++requests);
    input = script;
  }
  auto written_bytes = std::make_shared<std::atomic<std::size_t>>(0);
  auto sink = std::make_unique<CountingSink>(written_bytes);
  CountingSink* written = sink.get();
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
  if (scripted) script_sessions(connector, log);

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
  // The watchdog: a deadlock shows as a loop that neither ends nor writes.
  std::atomic<bool> loop_ended{false};
  std::thread watchdog([&] {
    std::size_t last = 0;
    auto quiet_since = std::chrono::steady_clock::now();
    while (!loop_ended.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::size_t now = written_bytes->load();
      if (now != last) {
        last = now;
        quiet_since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - quiet_since > std::chrono::seconds(10)) {
        std::abort();
      }
    }
  });
  const int status = dap::run_adapter(state, std::move(io), &connector);
  loop_ended = true;
  watchdog.join();
  require(status == 0);
  {
    // The reader may still be reading after a `disconnect`; the input must outlive it.
    std::unique_lock lock(reader->mutex);
    reader->changed.wait(lock, [&] { return reader->ended; });
  }
  // A launch's session threads hold the state until they have ended; they may write till then.
  for (int i = 0; i < 5000 && state.use_count() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  require(state.use_count() == 1);
  const std::string out = written->out();
  check_frames(out);
  check_errors(*errors);
  if (scripted) check_one_response_each(out, requests);
  return 0;
}
