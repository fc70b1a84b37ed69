// member.read of a 100,000-line member on the in-process backend: the handler, the conversion of
// every host line to its text forms and the JSON of the answer, written out. Lines per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "code-host/serve/fake_backend.hpp"
#include "code-host/serve/member/member_methods.hpp"
#include "code-host/serve/session/session_methods.hpp"
#include "host-rpc/outbound.hpp"
#include "support/json.hpp"

namespace {

// Times codehost::member_read together with json::write on its answer, over a session connected
// once to a fake backend. The sink given to the outbound side drops what it gets and reports
// success, so no output cost enters the figures. Each iteration first hands the backend a fresh
// copy of the same member with the clock stopped, then reads and serialises it with the clock
// running.
struct NullSink : support::ByteSink {
  std::expected<void, support::IoError> write_all(std::string_view) override { return {}; }
  std::expected<void, support::IoError> flush() override { return {}; }
};

tev::MemberContent large_member(std::size_t lines) {
  tev::MemberContent content{"RPGLE", "Order entry", 112, 37, {}};
  content.lines.reserve(lines);
  // Numbers run from 100 in steps of 100, up to 10,000,000 for 100,000 lines. Dates cycle through
  // 30 values: i = 0 gives 240131, i = 29 gives 240102, i = 30 gives 240131 again, so the
  // subtraction never leaves January.
  for (std::size_t i = 0; i < lines; ++i)
    content.lines.push_back(tev::SourceLine{static_cast<std::uint32_t>((i + 1) * 100), 240131 - static_cast<std::uint32_t>(i % 30),
                                            "     C                   EVAL      TOTAL = TOTAL + QTY(" + std::to_string(i) + ")"});
  return content;
}

void BM_MemberRead100kLines(benchmark::State& state) {
  constexpr std::size_t kLines = 100'000;
  auto factory = std::make_shared<servetest::FakeFactory>();
  auto backend = std::make_shared<servetest::FakeBackend>();
  factory->prepared.push_back(backend);
  auto serve = codehost::ServeState::create(factory, std::make_shared<rpc::Outbound>(std::make_unique<NullSink>()));
  auto connected = codehost::session_connect(*serve, *json::parse(R"({"name":"dev","host":"h","user":"u","password":"p"})"));
  if (!connected) {
    state.SkipWithError(connected.error().message.c_str());
    return;
  }
  const tev::MemberContent member = large_member(kLines);
  // Parsed once, outside the loop, so reading the request is not timed. The name must be the one
  // the session was connected under.
  const json::Value params = *json::parse(R"({"name":"dev","library":"DEVLIB","file":"QRPGLESRC","member":"ORDERS","lock":false})");
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Copying 100,000 lines into the backend would otherwise count as part of the read.
    state.PauseTiming();
    backend->develop.contents.push_back(member); // what the host client would have decoded
    backend->calls.clear();
    state.ResumeTiming();
    auto answer = codehost::member_read(*serve, params);
    std::string written = json::write(*answer);
    bytes = written.size();
    benchmark::DoNotOptimize(written);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kLines));
  state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MemberRead100kLines)->Unit(benchmark::kMillisecond);

} // namespace
