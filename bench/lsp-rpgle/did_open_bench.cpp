// The RPG server on a generated 20,000-line mixed program (fixed-form definitions and
// calculations, free-form calculations and procedures) that copies 50 members, with an editor
// that answers every `orvex/fetchInclude` and `orvex/listMembers` at once:
// - from didOpen until the diagnostics are published, the members first fetched (a new server
//   each time: every answer leads to a new analysis), and with the members already cached (one
//   analysis);
// - foldingRange, general completion inside a procedure and member completion on the opened
//   program, each of which should cost far less than one analysis.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "lsp-common/language_server.hpp"
#include "lsp-common/message_handling.hpp"
#include "lsp-rpgle/rpg_support.hpp"
#include "support/json.hpp"

namespace {

constexpr int kLines = 20000;
constexpr int kMembers = 50;
constexpr const char* kUri = "orvexmbr://dev/APPLIB/QRPGLESRC/BIG.rpgle";

std::string pad(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}
std::string right(const std::string& text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}
// A fixed-form definition: name in 7-21, type of definition in 24-25, length in 33-39, data type
// in 40, decimals in 41-42.
std::string dspec(const std::string& name, const std::string& kind, const std::string& length, const std::string& type,
                  const std::string& decimals = "") {
  return "     D" + pad(name, 15) + "  " + pad(kind, 2) + std::string(7, ' ') + right(length, 7) + pad(type, 1) +
         right(decimals, 2) + "\n";
}
std::string cspec(const std::string& factor1, const std::string& opcode, const std::string& factor2 = "") {
  return "     C     " + pad(factor1, 14) + pad(opcode, 10) + factor2 + "\n";
}

std::string member_text(int m) {
  std::string s;
  for (int i = 0; i < 20; ++i) s += dspec("m" + std::to_string(m) + "f" + std::to_string(i), "S", "10", "I", "0");
  return s;
}

// The global definitions with the 50 /COPY lines among them, the main calculations in both forms,
// then procedures until 20,000 lines.
std::string generated_program() {
  std::string s;
  int lines = 0;
  auto add = [&](const std::string& text) {
    s += text;
    lines += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  };
  for (int b = 0; b < kMembers; ++b) {
    std::string n = std::to_string(b);
    add("      /COPY QCPYSRC,MBR" + n + "\n");
    add(dspec("ds" + n, "DS", "", ""));
    for (int i = 0; i < 10; ++i) add(dspec(" f" + n + "_" + std::to_string(i), "", "10", "A"));
    add(dspec("cnt" + n, "S", "10", "I", "0"));
  }
  for (int b = 0; b < 300; ++b) {
    std::string c = "cnt" + std::to_string(b % kMembers);
    add(cspec(c, "IFEQ", "0"));
    add(cspec("", "EVAL", c + " = " + c + " + 1"));
    add(cspec("", "DO", "5"));
    add(cspec("", "EVAL", c + " = " + c + " * 2"));
    add(cspec("", "END"));
    add(cspec("", "ENDIF"));
    add("        if " + c + " > 10;\n          " + c + " = %abs(" + c + " - 3);\n        endif;\n");
    add("      * a comment line\n");
  }
  for (int p = 0; lines < kLines - 20; ++p) {
    std::string n = std::to_string(p);
    add("        dcl-proc proc" + n + ";\n");
    add("          dcl-pi *n int(10);\n            arg" + n + " int(10) const;\n          end-pi;\n");
    add("          dcl-s loc" + n + " int(10);\n");
    add("          dcl-ds rec" + n + " qualified;\n            a char(10);\n            b int(10);\n          end-ds;\n");
    add("          loc" + n + " = arg" + n + ";\n");
    add("          dow loc" + n + " < 10;\n            if loc" + n + " = 5;\n              leave;\n            endif;\n");
    add("            loc" + n + " += 1;\n          enddo;\n");
    add("          rec" + n + ".b = loc" + n + " + cnt" + std::to_string(p % kMembers) + ";\n");
    add("          return loc" + n + ";\n        end-proc;\n");
  }
  while (lines < kLines) add("      * filler\n");
  return s;
}

// The editor: answers each request the server sends by putting the response in the server's
// input; reading from an empty input is its end.
class Editor final : public lsp::Transport {
public:
  Editor() {
    for (int m = 0; m < kMembers; ++m) members["MBR" + std::to_string(m)] = member_text(m);
  }
  std::expected<lsp::IncomingMessage, lsp::ReceiveError> receive(std::optional<lsp::Instant>) override {
    if (inbox.empty()) return std::unexpected(lsp::ReceiveError::Disconnected);
    lsp::IncomingMessage next = std::move(inbox.front());
    inbox.pop_front();
    return next;
  }
  bool send(const json::Value& message) override {
    written += json::write(message).size();
    const json::Value* method = message.find("method");
    const json::Value* id = message.find("id");
    if (!method || !id) return true;
    json::Value result;
    if (*method == json::Value("orvex/fetchInclude")) {
      const std::string& member = *message.find("params")->find("member")->if_string();
      result = json::Value::object({{"uri", "orvexmbr://dev/APPLIB/QCPYSRC/" + member + ".rpgleinc"},
                                    {"at", json::Value::object({{"kind", "member"}, {"library", "APPLIB"},
                                                                {"file", "QCPYSRC"}, {"member", member}})},
                                    {"text", members[member]}});
    } else if (*method == json::Value("orvex/listMembers")) {
      result = json::Value::array();
      for (const auto& [name, text] : members)
        result.push(json::Value::object({{"member", name}, {"type", "RPGLE"}, {"text", "Shared definitions"}}));
    }
    inbox.push_back(*lsp::decode_message(json::write(json::Value::object({{"jsonrpc", "2.0"}, {"id", *id}, {"result", result}}))));
    return true;
  }
  void write_stderr(std::string_view) override {}
  std::optional<std::string> close() override { return std::nullopt; }

  std::map<std::string, std::string> members;
  std::deque<lsp::IncomingMessage> inbox;
  std::size_t written = 0;
};

std::string notification(const char* method, json::Value params) {
  return json::write(json::Value::object({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}}));
}
std::string request(const char* method, json::Value params) {
  return json::write(json::Value::object({{"jsonrpc", "2.0"}, {"id", 1000000}, {"method", method}, {"params", std::move(params)}}));
}

void deliver(lsp::LanguageServer& server, const std::string& body) {
  (void)lsp::handle_message(server, std::move(*lsp::decode_message(body)));
}
// Handles the editor's answers until none is left.
void drain(lsp::LanguageServer& server, Editor& editor) {
  while (!editor.inbox.empty()) {
    lsp::IncomingMessage next = std::move(editor.inbox.front());
    editor.inbox.pop_front();
    (void)lsp::handle_message(server, std::move(next));
  }
}

const std::string& program() {
  static const std::string text = generated_program();
  return text;
}
std::string open_message() {
  return notification("textDocument/didOpen",
                      json::Value::object({{"textDocument", json::Value::object({{"uri", kUri}, {"languageId", "rpgle"},
                                                                                 {"version", 1}, {"text", program()}})}}));
}
std::string close_message() {
  return notification("textDocument/didClose", json::Value::object({{"textDocument", json::Value::object({{"uri", kUri}})}}));
}

// Fills the server's include cache through a small document that copies every member, so that the
// big program is then analysed once.
void cache_members(lsp::LanguageServer& server, Editor& editor) {
  std::string text;
  for (int m = 0; m < kMembers; ++m) text += "      /COPY QCPYSRC,MBR" + std::to_string(m) + "\n";
  const char* uri = "orvexmbr://dev/APPLIB/QRPGLESRC/WARM.rpgle";
  deliver(server, notification("textDocument/didOpen",
                               json::Value::object({{"textDocument", json::Value::object({{"uri", uri}, {"languageId", "rpgle"},
                                                                                          {"version", 1}, {"text", text}})}})));
  drain(server, editor);
  deliver(server, notification("textDocument/didClose", json::Value::object({{"textDocument", json::Value::object({{"uri", uri}})}})));
}

void BM_DidOpenFetchingTheMembers(benchmark::State& state) {
  const std::string open = open_message();
  lsprpgle::RpgSupport rpg;
  lsp::SteadyClock clock;
  for (auto _ : state) {
    Editor editor;
    lsp::LanguageServer server(rpg, editor, clock);
    deliver(server, open);
    drain(server, editor);
    benchmark::DoNotOptimize(server.published.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(program().size()));
  state.counters["lines"] = kLines;
}
BENCHMARK(BM_DidOpenFetchingTheMembers)->Unit(benchmark::kMillisecond);

// The analysis alone, as the server runs it (front end and adapter), with the members at hand: the
// measure the requests below are compared with.
class MemberResolver final : public lsp::IncludeResolver {
public:
  explicit MemberResolver(const Editor& editor) : editor_(editor) {}
  std::optional<lsp::ResolvedInclude> resolve(const lsp::IncludeRequest& request) override {
    auto found = editor_.members.find(request.member);
    if (found == editor_.members.end()) return std::nullopt;
    return lsp::ResolvedInclude{found->second, lsp::At::member("APPLIB", "QCPYSRC", request.member),
                                "orvexmbr://dev/APPLIB/QCPYSRC/" + request.member + ".rpgleinc"};
  }

private:
  const Editor& editor_;
};

void BM_Analysis(benchmark::State& state) {
  lsprpgle::RpgSupport rpg;
  Editor editor;
  MemberResolver resolver(editor);
  lsp::DocumentIdentity identity{"rpgle", "orvexmbr://dev", lsp::At::member("APPLIB", "QRPGLESRC", "BIG")};
  for (auto _ : state) benchmark::DoNotOptimize(rpg.analyze(lsp::AnalysisInput{program(), identity}, resolver));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(program().size()));
  state.counters["text_bytes"] = static_cast<double>(program().size());
}
BENCHMARK(BM_Analysis)->Unit(benchmark::kMillisecond);

// One analysis: the members are already in the server's cache.
void BM_DidOpenWithCachedMembers(benchmark::State& state) {
  const std::string open = open_message(), close = close_message();
  lsprpgle::RpgSupport rpg;
  lsp::SteadyClock clock;
  Editor editor;
  lsp::LanguageServer server(rpg, editor, clock);
  cache_members(server, editor);
  for (auto _ : state) {
    deliver(server, open);
    state.PauseTiming();
    if (!editor.inbox.empty()) state.SkipWithError("a member was fetched again");
    deliver(server, close);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(program().size()));
  state.counters["lines"] = kLines;
}
BENCHMARK(BM_DidOpenWithCachedMembers)->Unit(benchmark::kMillisecond);

// A request on the opened program, handled whole (params read, answer written).
void on_opened_program(benchmark::State& state, const std::string& body) {
  lsprpgle::RpgSupport rpg;
  lsp::SteadyClock clock;
  Editor editor;
  lsp::LanguageServer server(rpg, editor, clock);
  cache_members(server, editor);
  deliver(server, open_message());
  if (!editor.inbox.empty() || !server.analyses.contains(kUri)) state.SkipWithError("the program was not analysed");
  for (auto _ : state) deliver(server, body);
}

json::Value position(std::uint32_t line, std::uint32_t character) {
  return json::Value::object({{"textDocument", json::Value::object({{"uri", kUri}})},
                              {"position", json::Value::object({{"line", line}, {"character", character}})}});
}

void BM_FoldingRange(benchmark::State& state) {
  on_opened_program(state, request("textDocument/foldingRange",
                                   json::Value::object({{"textDocument", json::Value::object({{"uri", kUri}})}})));
}
BENCHMARK(BM_FoldingRange)->Unit(benchmark::kMillisecond);

// Inside the last procedure: every block is looked at for the procedure around the cursor.
void BM_CompletionInAProcedure(benchmark::State& state) {
  on_opened_program(state, request("textDocument/completion", position(kLines - 30, 12)));
}
BENCHMARK(BM_CompletionInAProcedure)->Unit(benchmark::kMillisecond);

// After the comma of the first /COPY: the editor's 50 members, filtered.
void BM_MemberCompletion(benchmark::State& state) {
  on_opened_program(state, request("textDocument/completion", position(0, 24)));
}
BENCHMARK(BM_MemberCompletion)->Unit(benchmark::kMillisecond);

} // namespace
