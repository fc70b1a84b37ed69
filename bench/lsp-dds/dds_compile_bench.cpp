// Generated 20,000-line DDS sources: the compile entry with the listing asked for (a physical
// file, a logical file over files of a test resolver, a printer file), and from the editor's
// didOpen of the physical file to the diagnostics the server hands its writer.
#include <benchmark/benchmark.h>

#include <string>

#include "dds/entry/dds_compile.hpp"
#include "dds/fixture_resolver.hpp"
#include "lsp-common/language_server.hpp"
#include "lsp-common/message_handling.hpp"
#include "lsp-dds/dds_support.hpp"
#include "support/json.hpp"

namespace {

using dds::fixture::field_spec;
using dds::fixture::record_spec;
using dds::fixture::Spec;

// A target, not an exact count, because each generator adds whole groups of lines: the logical
// source ends at 834 formats of 24 lines, 20,016 in all, while the printer source comes to exactly
// 2,000 formats of 10 lines.
constexpr int kLines = 20000;

// One record format of fields with keywords and comments between them, then keys; every 50th
// field has a length that does not fit its type, so messages are placed too.
std::string physical_source() {
  // UNIQUE stands before the record format because it is a file-level keyword; TEXT after the
  // format name belongs to the format.
  std::string s = std::string(Spec{}.at(6, "A").kw("UNIQUE")) + "\n" + std::string(record_spec("BIGREC").kw("TEXT('Generated')")) + "\n";
  int lines = 2;
  // The bound keeps 20 lines free, enough for the ten key lines that follow the fields.
  for (int f = 0; lines < kLines - 20; ++f) {
    std::string n = "F" + std::to_string(f);
    // Every fourth field brings a comment line with it, so four fields count as five lines.
    if (f % 4 == 0) {
      s += "     A* field " + n + "\n";
      ++lines;
    }
    // Odd fields are packed with two decimals, even ones are character fields with the decimals
    // left blank.
    s += std::string(field_spec(n, f % 50 == 0 ? "99" : "9", f % 2 ? "P" : "A", f % 2 ? "2" : "").kw("TEXT('Field " + n + "')")) + "\n";
    ++lines;
  }
  // The keys are F1, F3 and so on up to F19: odd numbers, hence packed fields, and all of them
  // written by the loop above.
  for (int k = 0; k < 10; ++k) s += std::string(Spec{}.at(6, "A").at(17, "K").at(19, "F" + std::to_string(k * 2 + 1))) + "\n";
  return s;
}

// Record formats over one based-on file, each taking its fields by name, renaming some, with a
// key and select/omit lines.
std::string logical_source() {
  std::string s;
  int lines = 0;
  for (int r = 0; lines < kLines; ++r) {
    s += std::string(record_spec("LF" + std::to_string(r)).kw("PFILE(BASEPF)")) + "\n";
    // These entries give a name only, so B0 to B19 must exist in BASEPF; the benchmark for logical
    // files builds it with the same 20 names. Change both loops together.
    for (int f = 0; f < 20; ++f) s += std::string(field_spec("B" + std::to_string(f))) + "\n";
    s += std::string(field_spec("RN").kw("RENAME(B1)")) + "\n";
    s += std::string(Spec{}.at(6, "A").at(17, "K").at(19, "B0")) + "\n";
    s += std::string(Spec{}.at(6, "A").at(17, "S").at(19, "B2").kw("COMP(GT 0)")) + "\n";
    // One record line, 20 fields, the renamed field, the key and the select line make 24.
    lines += 24;
  }
  return s;
}

std::string printer_source() {
  std::string s;
  int lines = 0;
  for (int r = 0; lines < kLines; ++r) {
    s += std::string(record_spec("LINE" + std::to_string(r)).kw("SKIPB(1)")) + "\n";
    // Fields are 10 wide and start 12 apart, at 1, 13 and so on up to 97, so two positions stay
    // free between neighbours and the last field ends at 106.
    for (int f = 0; f < 9; ++f)
      s += std::string(field_spec("P" + std::to_string(f), "10", "A").at(42, std::to_string(f * 12 + 1)).kw("SPACEA(1)")) + "\n";
    lines += 10;
  }
  return s;
}

// resolver may be null for sources that are compiled without based-on files; otherwise it must
// outlive this call, as options holds only the pointer.
void run_compile(benchmark::State& state, const std::string& text, dds::FileKind kind, const dds::FileResolver* resolver) {
  const lsp::At at = lsp::At::path("/home/me/big.dds");
  const dds::CompileOptions options{kind, resolver, true};
  // An untimed compile supplies the counters, so reading them adds nothing to the loop.
  const dds::Compilation first = dds::dds_compile(text, at, options);
  for (auto _ : state) {
    dds::Compilation c = dds::dds_compile(text, at, options);
    // Keeps the compiler from dropping the unused result. c is destroyed at the end of each pass,
    // so freeing the compilation is timed too.
    benchmark::DoNotOptimize(c);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["declarations"] = static_cast<double>(first.declarations.size());
  state.counters["references"] = static_cast<double>(first.references.size());
  state.counters["messages"] = static_cast<double>(first.messages.size());
  state.counters["listing_bytes"] = static_cast<double>(first.listing.size());
}

void BM_DdsCompilePhysical20000Lines(benchmark::State& state) {
  run_compile(state, physical_source(), dds::FileKind::Physical, nullptr);
}
BENCHMARK(BM_DdsCompilePhysical20000Lines)->Unit(benchmark::kMillisecond);

void BM_DdsCompileLogical20000Lines(benchmark::State& state) {
  std::vector<std::string> base{record_spec("BASEREC")};
  // All packed, which lets the logical source compare B2 with the number 0.
  for (int f = 0; f < 20; ++f) base.push_back(field_spec("B" + std::to_string(f), "9", "P", "2"));
  dds::fixture::FixtureResolver resolver;
  dds::Messages messages;
  auto records = dds::text_to_records([&] {
    std::string t;
    for (const auto& l : base) t += l + "\n";
    return t;
  }(), messages);
  // The base file is compiled while the resolver is still empty. Its messages go to the local list
  // and are not part of the reported counter.
  auto compiled = dds::compile_physical_file(records, resolver, messages);
  // The file name has to match the PFILE(BASEPF) of the generated formats, and the file must be
  // added before run_compile, which already resolves it in its first compile.
  resolver.add(dds::fixture::name("MYLIB"), dds::fixture::name("BASEPF"), std::move(*compiled.file));
  run_compile(state, logical_source(), dds::FileKind::Logical, &resolver);
}
BENCHMARK(BM_DdsCompileLogical20000Lines)->Unit(benchmark::kMillisecond);

void BM_DdsCompilePrinter20000Lines(benchmark::State& state) {
  run_compile(state, printer_source(), dds::FileKind::Printer, nullptr);
}
BENCHMARK(BM_DdsCompilePrinter20000Lines)->Unit(benchmark::kMillisecond);

// Writes every message the server sends, as the stdio writer would, and keeps nothing else.
class WritingTransport final : public lsp::Transport {
public:
  // The benchmark hands messages straight to handle_message, so there is no input to read here.
  std::expected<lsp::IncomingMessage, lsp::ReceiveError> receive(std::optional<lsp::Instant>) override {
    return std::unexpected(lsp::ReceiveError::Disconnected);
  }
  bool send(const json::Value& message) override {
    // The text is produced just for its length, which keeps the cost of writing JSON inside the
    // timing.
    written += json::write(message).size();
    return true;
  }
  void write_stderr(std::string_view) override {}
  std::optional<std::string> close() override { return std::nullopt; }
  std::size_t written = 0;
};

void BM_DdsDidOpenToDiagnostics20000Lines(benchmark::State& state) {
  const std::string text = physical_source();
  const std::string uri = "file:///home/me/big.pf";
  // Both messages are encoded once before the loop; decoding the open message is timed, encoding
  // it is not.
  const std::string open = json::write(json::Value::object(
      {{"jsonrpc", "2.0"},
       {"method", "textDocument/didOpen"},
       {"params", json::Value::object({{"textDocument", json::Value::object({{"uri", uri}, {"languageId", "dds"},
                                                                             {"version", 1}, {"text", text}})}})}}));
  const std::string close = json::write(json::Value::object(
      {{"jsonrpc", "2.0"},
       {"method", "textDocument/didClose"},
       {"params", json::Value::object({{"textDocument", json::Value::object({{"uri", uri}})}})}}));
  lspdds::DdsSupport support;
  WritingTransport transport;
  lsp::SteadyClock clock;
  // Declared after the support, transport and clock it is given, so it is destroyed before them.
  lsp::LanguageServer server(support, transport, clock);
  std::size_t published_bytes = 0;
  for (auto _ : state) {
    // written keeps growing over the whole run and also counts what a close sends. If an open
    // brings it from 0 to 500 and the close to 560, the next pass starts from 560 and again
    // reports only its own open.
    std::size_t before = transport.written;
    (void)lsp::handle_message(server, std::move(*lsp::decode_message(open)));
    published_bytes = transport.written - before;
    // The close lets the next pass open the same uri afresh; its decoding and handling stay
    // outside the timing.
    state.PauseTiming();
    (void)lsp::handle_message(server, std::move(*lsp::decode_message(close)));
    state.ResumeTiming();
  }
  // Counts the bytes of the DDS text, not of the longer JSON message around it.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["text_bytes"] = static_cast<double>(text.size());
  state.counters["published_bytes"] = static_cast<double>(published_bytes);
}
BENCHMARK(BM_DdsDidOpenToDiagnostics20000Lines)->Unit(benchmark::kMillisecond);

} // namespace
