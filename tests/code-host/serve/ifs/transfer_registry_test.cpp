// The end of a transfer as the editor sees it: ifs.transferEnded with its outcome word, then the
// answer, the name free again before either is written; and the throttled progress reports.
#include <gtest/gtest.h>

#include <chrono>

#include "code-host/serve/ifs/transfer_registry.hpp"
#include "code-host/serve/serve_fixture.hpp"

namespace {

using namespace std::chrono_literals;

TEST(TransferEnd, OutcomeWordsAndKeys) {
  struct Case {
    codehost::TransferOutcome outcome;
    std::string params;
  } cases[] = {
      {std::uint64_t{7}, R"({"outcome":"done","transfer":"t1"})"},
      {codehost::TransferFailure{codehost::cancelled_error("t1", 40), 40}, R"({"offset":40,"outcome":"cancelled","transfer":"t1"})"},
      {codehost::TransferFailure{rpc::RpcError{-32002, "dev is not connected", {}}, std::nullopt},
       R"({"message":"dev is not connected","outcome":"error","transfer":"t1"})"},
      {codehost::TransferFailure{rpc::RpcError{-32012, "read failed: x", {}}, 0},
       R"({"message":"read failed: x","offset":0,"outcome":"error","transfer":"t1"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(json::write(codehost::transfer_ended_params("t1", c.outcome)), c.params);
  EXPECT_EQ(servetest::outcome_text(std::unexpected(codehost::cancelled_error("up", 5))),
            R"({"code":-32022,"data":{"offset":5,"transfer":"up"},"message":"cancelled"})");
}

TEST(TransferEnd, FreesTheNameThenNotifiesThenAnswers) {
  auto output = std::make_shared<servetest::SharedOutput>();
  auto outbound = std::make_shared<rpc::Outbound>(std::make_unique<servetest::SharedSink>(output));
  auto registry = codehost::make_transfer_registry();
  auto registration = codehost::register_transfer(*registry, std::nullopt);
  ASSERT_TRUE(registration);
  EXPECT_EQ(registration->id(), "t1");
  EXPECT_EQ(codehost::register_transfer(*registry, "t1").error().message, "transfer t1 is running");
  {
    codehost::ReplyGuard guard(rpc::Responder::reply(json::Value(3), outbound));
    codehost::end_transfer(std::move(*registration), *outbound, std::uint64_t{42}, guard);
  }
  EXPECT_FALSE(registry->is_running("t1"));
  auto frames = testkit::split_frames(output->text());
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], R"({"jsonrpc":"2.0","method":"ifs.transferEnded","params":{"outcome":"done","transfer":"t1"}})");
  EXPECT_EQ(frames[1], R"({"id":3,"jsonrpc":"2.0","result":{"size":42}})");
}

class StepClock final : public tev::ExchangeClock {
public:
  tev::Instant now() const override { return at; }
  void sleep_for(tev::Duration pause) const override { at += pause; }
  mutable tev::Instant at{};
};

TEST(TransferProgress, ReportsWithinAQuarterSecondGiveOneNotification) {
  auto output = std::make_shared<servetest::SharedOutput>();
  auto outbound = std::make_shared<rpc::Outbound>(std::make_unique<servetest::SharedSink>(output));
  auto clock = std::make_shared<StepClock>();
  codehost::ProgressReporter progress("t1", "/home/f", outbound, clock);
  for (std::uint64_t done = 0; done <= 100; done += 10) {
    progress.report(done, 100);
    clock->at += 20ms;
  }
  EXPECT_EQ(servetest::Serve::notes_in(output->text(), "ifs.progress"),
            (std::vector<std::string>{R"({"done":0,"path":"/home/f","total":100,"transfer":"t1"})"}));
  // Without a writer the reports go nowhere.
  codehost::ProgressReporter nowhere("t2", "/x", nullptr, clock);
  nowhere.report(1, 2);
}

} // namespace
