// The driver of the black-box tests against the test host: the test host with its debugger, and
// the real program's `dap` mode as a child process, whose messages are compared as bodies
// without their `seq`.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dap_bodies.hpp"
#include "ipc/wire.hpp"
#include "testhost/debug_program.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/source_library.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"
#include "tev-client/conn/host_event.hpp"

namespace daphost {

using namespace std::chrono_literals;
using tev::RequestKind;

template <class T> inline testhost::Bytes encoded(const T& value) {
  auto secret = ipc::encode_record(value);
  return testhost::Bytes(secret.bytes().begin(), secret.bytes().end());
}

inline const ipc::JobId kJdoe{"QPADEV0001", "JDOE", "234567"};

// The test host with the debugger (DEVLIB/HELLO, JDOE's job to attach to) and the libraries.
inline testhost::TevModel debug_model() {
  auto model = testhost::host_model();
  model.job_per_connection = true;
  return model;
}

struct DebugHost {
  explicit DebugHost(testhost::TevModel model = debug_model()) : f(std::move(model)) {
    program->set_attachable({kJdoe});
    f.host.add_area(program);
    f.host.add_area(std::make_shared<testhost::SourceLibraries>());
  }
  std::string orvex(const std::string& extra = "") const {
    return R"("orvex":{"host":"127.0.0.1","port":)" + std::to_string(f.host.port()) +
           R"(,"user":"DEVELOPER","password":")" + testhost::kHostPassword + R"(","caFile":")" + f.ca_file + "\"" +
           extra + "}";
  }
  // The payloads of the received requests of one kind.
  std::vector<testhost::Bytes> payloads(RequestKind kind) const {
    const auto& info = tev::request_kind_info(kind);
    std::vector<testhost::Bytes> out;
    for (const auto& r : f.host.requests())
      if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
        out.emplace_back(r.frame.payload.bytes().begin(), r.frame.payload.bytes().end());
    return out;
  }
  std::size_t cancels() const {
    return std::ranges::count_if(f.host.requests(), [](const auto& r) { return r.frame.kind == tev::FrameKind::Cancel; });
  }
  std::shared_ptr<testhost::DebugProgram> program = std::make_shared<testhost::DebugProgram>();
  testhost::HostFixture f;
};

inline std::string text_payload(const testhost::Bytes& payload) {
  ipc::Reader r(payload);
  return ipc::decode<std::string>(r);
}

// The body without its `seq`: the source exchanges of a launch take numbers of their own.
inline std::string no_seq(std::string body) {
  auto at = body.find(R"("seq":)");
  if (at == std::string::npos) return body;
  auto end = body.find_first_of(",}", at);
  body.erase(at, end - at + (body[end] == ',' ? 1 : 0));
  return body;
}

// The adapter as a child process; messages are compared as bodies without their `seq`. Each
// `orvex/debugSource` question is answered at once with a local file, and the question and the
// answer's response are passed over.
class Dap {
public:
  void request(const std::string& command, const std::string& arguments = "") { send(++seq_, command, arguments); }
  void send(int seq, const std::string& command, const std::string& arguments) {
    std::string body = R"({"seq":)" + std::to_string(seq) + R"(,"type":"request","command":")" + command + "\"";
    if (!arguments.empty()) body += R"(,"arguments":)" + arguments;
    process_.send({body + "}"});
  }
  // The next message's body; empty when none came in time.
  std::string next(std::chrono::milliseconds wait = 10s) {
    for (;;) {
      auto f = process_.next_frame(wait);
      if (!f) return "";
      std::string body = f->substr(f->find("\r\n\r\n") + 4);
      seen_.push_back(body);
      if (body.find(R"("command":"orvex/debugSource")") != std::string::npos) continue;
      if (body.find(R"("event":"orvex/debugSource")") != std::string::npos) {
        auto message = json::parse(body);
        const json::Value* id = message ? message->find("body") : nullptr;
        id = id ? id->find("id") : nullptr;
        // The answers are numbered apart, so that the test's requests keep theirs.
        send(++answer_seq_, "orvex/debugSource", R"({"id":)" + std::to_string(id ? id->as_u64().value_or(0) : 0) +
                                         R"(,"path":"/home/dev/hello.rpgle"})");
        continue;
      }
      return no_seq(body);
    }
  }
  // The next n bodies.
  std::vector<std::string> take(std::size_t n) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(next());
    return out;
  }
  // Bodies up to and with the first that contains the text.
  std::vector<std::string> until(const std::string& text) {
    std::vector<std::string> out;
    for (;;) {
      std::string body = next();
      if (body.empty()) {
        ADD_FAILURE() << "no message with " << text;
        return out;
      }
      out.push_back(body);
      if (body.find(text) != std::string::npos) return out;
    }
  }
  int finish() {
    request("disconnect");
    while (!next(5s).empty()) {
    }
    return process_.finish();
  }
  const std::string& err() { return process_.err(); }
  const std::vector<std::string>& seen() const { return seen_; }

private:
  testkit::LspProcess process_{testkit::program_path(), {"dap"}};
  int seq_ = 0;
  int answer_seq_ = 1000;
  std::vector<std::string> seen_;
};

inline std::string response(int seq, int request_seq, const std::string& command, const std::string& body = "") {
  return no_seq(daptest::response_body(seq, request_seq, command, body));
}

inline std::string error_response(int seq, int request_seq, const std::string& command, const std::string& message,
                           bool show_user = true, const std::string& id = "") {
  return no_seq(daptest::error_response_body(seq, request_seq, command, message, show_user, id));
}

inline std::string event(int seq, const std::string& name, const std::string& body = "") {
  return no_seq(daptest::event_body(seq, name, body));
}

inline std::string output(int seq, const std::string& text) { return no_seq(daptest::output_body(seq, text)); }

inline std::string thread(int seq, const std::string& job, int id = 1) { return no_seq(daptest::thread_body(seq, job, id)); }

inline std::string stopped(int seq, const std::string& reason, int thread_id = 1, const std::string& description = "") {
  return no_seq(daptest::stopped_body(seq, reason, thread_id, description));
}

// The bodies sorted: for messages of two threads whose order is not fixed.
inline std::vector<std::string> unordered(std::vector<std::string> bodies) {
  std::ranges::sort(bodies);
  return bodies;
}

inline std::size_t count_of(const std::vector<std::string>& bodies, const std::string& text) {
  return std::ranges::count_if(bodies, [&](const std::string& b) { return b.find(text) != std::string::npos; });
}

inline tev::Frame stop_event(const ipc::JobId& job, tev::StopReason reason) {
  tev::DebugEvent::Stopped e{job, std::move(reason), tev::StopPlace{{" DEVLIB ", "HELLO "}, "HELLO", "HELLO", 3, 300, ipc::View::Source}};
  return testhost::event_frame(tev::Service::Debug, 100, encoded(e));
}

} // namespace daphost
