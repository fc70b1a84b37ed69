#include <gtest/gtest.h>

#include "code-host/log_sinks.hpp"
#include "support/log.hpp"
#include "testkit/run_program.hpp"
#include "testkit/stderr_capture.hpp"

namespace {

using testkit::StderrCapture;

struct SharedSink : support::ByteSink {
  std::shared_ptr<std::string> out = std::make_shared<std::string>();
  std::expected<void, support::IoError> write_all(std::string_view b) override {
    out->append(b);
    return {};
  }
  std::expected<void, support::IoError> flush() override { return {}; }
};

TEST(ServeLogSink, ReportsReachStandardErrorAndTheClient) {
  auto sink = std::make_unique<SharedSink>();
  auto out = sink->out;
  codehost::install_serve_log_sink(std::make_shared<rpc::Outbound>(std::move(sink)));
  StderrCapture capture;
  support::log(1, "detail is shown nowhere");
  support::log(2, "a");
  support::log(3, "b");
  support::log(4, "c");
  std::string err = capture.finish();
  support::reset_log_sink();
  EXPECT_EQ(err, "[info] a\n[warn] b\n[error] c\n");
  EXPECT_EQ(testkit::split_frames(*out), (std::vector<std::string>{
                                             R"({"jsonrpc":"2.0","method":"host.log","params":{"level":"info","message":"a"}})",
                                             R"({"jsonrpc":"2.0","method":"host.log","params":{"level":"warn","message":"b"}})",
                                             R"({"jsonrpc":"2.0","method":"host.log","params":{"level":"error","message":"c"}})",
                                         }));
}

TEST(DapLogSink, WarnAndErrorBothBecomeWarnLines) {
  codehost::install_dap_log_sink();
  StderrCapture capture;
  support::log(2, "info is dropped");
  support::log(3, "w");
  support::log(4, "e");
  std::string err = capture.finish();
  support::reset_log_sink();
  EXPECT_EQ(err, "[warn] w\n[warn] e\n");
}

} // namespace
