// Read -> check -> dispatch -> write for the serve mode, in process, over memory streams.
#include <benchmark/benchmark.h>

#include "code-host/serve/serve_loop.hpp"
#include "host-rpc/framing.hpp"
#include "host-rpc/message.hpp"

namespace {

// Runs codehost::run_input_loop over requests framed in memory, answered by an echo handler and
// written to a sink that discards them. Two inputs share the same runner: a thousand short
// messages, where the work per message dominates, and a single body of nearly 16 MiB, where the
// work per byte does.
struct NullSink : support::ByteSink {
  std::size_t bytes = 0;
  std::expected<void, support::IoError> write_all(std::string_view b) override {
    bytes += b.size();
    return {};
  }
  std::expected<void, support::IoError> flush() override { return {}; }
};

rpc::MethodTable echo_table() {
  rpc::MethodTable table;
  // Returning the params unchanged keeps the handler's own work small, and makes the answer grow
  // with the request.
  table.add("echo", rpc::ReturningHandler([](json::Value p, rpc::DispatchContext&) -> rpc::HandlerResult { return p; }));
  return table;
}

std::string framed(const std::string& body) { return rpc::frame_header(body.size()) + body; }

void run(benchmark::State& state, const std::string& input, std::size_t messages) {
  rpc::MethodTable table = echo_table();
  for (auto _ : state) {
    // The source is used up by a run, so each iteration builds its own reader, source and outbound
    // side; only the method table is shared.
    rpc::DispatchContext context;
    context.outbound = std::make_shared<rpc::Outbound>(std::make_unique<NullSink>());
    support::MemorySource source(input);
    support::BufferedReader reader(source, 8192);
    auto outcome = codehost::run_input_loop(reader, table, context);
    benchmark::DoNotOptimize(outcome);
  }
  // The caller's count must match the messages framed in the input, as nothing here checks it.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * messages));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void BM_SmallMessages(benchmark::State& state) {
  std::string input;
  const std::size_t n = 1000;
  for (std::size_t i = 0; i < n; ++i)
    input += framed(R"({"jsonrpc":"2.0","id":)" + std::to_string(i) +
                    R"(,"method":"echo","params":{"session":"dev","path":"/home/user/src/qrpglesrc/main.rpgle","line":42}})");
  run(state, input, n);
}
BENCHMARK(BM_SmallMessages);

void BM_OneBody16MiB(benchmark::State& state) {
  // The 100 bytes taken off leave room for the JSON around the text, which is 61 bytes, so the
  // body ends 39 bytes short of 16 MiB.
  std::string text(16 * 1024 * 1024 - 100, 'x');
  for (std::size_t i = 0; i < text.size(); i += 64) text[i] = ' ';
  std::string input = framed(R"({"jsonrpc":"2.0","id":1,"method":"echo","params":{"text":")" + text + "\"}}");
  run(state, input, 1);
}
BENCHMARK(BM_OneBody16MiB)->Unit(benchmark::kMillisecond);

} // namespace
