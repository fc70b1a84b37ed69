// This system's SQL parser and a widely used C SQL parser, side by side on one script of
// ordinary statements that both dialects share. Both parse the same text in memory in one
// process; before anything is timed, both must accept every statement of the script.
//
// The comparison parser is used as a parser only: its raw parse builds the tree and encodes
// nothing, as this system's parser does; its JSON parse (tree written out as JSON) is reported
// beside it for context.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <pg_query.h>

#include "sql/analysis/analysis.hpp"
#include "sql/lex/tokenize.hpp"
#include "sql/parse/statement_entry.hpp"
#include "sql/shared_script.hpp"

// The raw parse of the comparison library: exported by its static archive and declared in its
// internal header only, so declared here with the layout of that header's result record.
extern "C" {
struct PgRawParseResult {
  void* tree;
  char* stderr_buffer;
  PgQueryError* error;
};
PgRawParseResult pg_query_raw_parse(const char* input);
void* pg_query_enter_memory_context();
void pg_query_exit_memory_context(void* context);
void pg_query_free_error(PgQueryError* error);
}

namespace {

constexpr std::size_t kScriptBytes = 1 << 20;

struct Script {
  std::string text;
  std::size_t statements = 0;
};

// The C library's allocator moves its thresholds for returning memory to the system after the
// large blocks a run frees, so left alone either parser's speed would depend on what the other
// freed before it (a run that gives its memory back pays page faults on every iteration). Both
// are timed with the same fixed thresholds: blocks up to 32 MB come from the heap, and the heap
// is not trimmed between iterations.
void fix_allocator_thresholds() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

const Script& script() {
  static const Script s = [] {
    fix_allocator_thresholds();
    Script made;
    made.text = sqlbench::shared_script(kScriptBytes, &made.statements);
    return made;
  }();
  return s;
}

// Every statement of the script through this system's statement loop: the number parsed
// without an error.
std::size_t parse_all(const std::string& text, std::size_t* failed = nullptr) {
  auto parser = sql::tokenize(text, sql::Naming::system);
  if (!parser) return 0;
  std::size_t parsed = 0, errors = 0;
  while (!sql::at_end_of_statement(*parser)) {
    sql::reset_statement_state(*parser);
    auto statement = sql::parse_statement(*parser);
    if (statement && (sql::at_punct(*parser, ';') || sql::at_end_of_statement(*parser))) {
      ++parsed;
    } else {
      ++errors;
      if (errors == 1 && !statement) std::fprintf(stderr, "side-by-side: %s\n", statement.error().text().c_str());
      while (!sql::at_punct(*parser, ';') && !sql::at_end_of_statement(*parser)) sql::skip(*parser);
    }
    benchmark::DoNotOptimize(statement);
    sql::accept_punct(*parser, ';');
  }
  if (failed) *failed = errors;
  return parsed;
}

bool comparison_parser_accepts(const std::string& text) {
  void* context = pg_query_enter_memory_context();
  PgRawParseResult result = pg_query_raw_parse(text.c_str());
  const bool ok = result.error == nullptr;
  if (result.error) {
    std::fprintf(stderr, "side-by-side: the comparison parser refused the script: %s\n", result.error->message);
    pg_query_free_error(result.error);
  }
  std::free(result.stderr_buffer);
  pg_query_exit_memory_context(context);
  return ok;
}

// Both parsers accept the whole script, or nothing is timed.
bool checked(benchmark::State& state) {
  static const bool ok = [] {
    std::size_t failed = 0;
    const std::size_t parsed = parse_all(script().text, &failed);
    if (failed != 0 || parsed != script().statements) {
      std::fprintf(stderr, "side-by-side: this parser refused %zu of %zu statements\n", failed, script().statements);
      return false;
    }
    return comparison_parser_accepts(script().text);
  }();
  if (!ok) state.SkipWithError("a parser refuses the shared script");
  return ok;
}

void report(benchmark::State& state) {
  const auto& s = script();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(s.text.size()));
  state.counters["statements/s"] = benchmark::Counter(static_cast<double>(s.statements) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(s.text.size());
  state.counters["statements"] = static_cast<double>(s.statements);
}

// Tokenising and parse_statement over the whole script.
void BM_SideBySideOwnParser(benchmark::State& state) {
  if (!checked(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(parse_all(script().text));
  report(state);
}
BENCHMARK(BM_SideBySideOwnParser)->Unit(benchmark::kMillisecond);

// The comparison library's raw parse over the whole script: the tree alone.
void BM_SideBySideComparisonRawParse(benchmark::State& state) {
  if (!checked(state)) return;
  for (auto _ : state) {
    void* context = pg_query_enter_memory_context();
    PgRawParseResult result = pg_query_raw_parse(script().text.c_str());
    benchmark::DoNotOptimize(result.tree);
    if (result.error) pg_query_free_error(result.error);
    std::free(result.stderr_buffer);
    pg_query_exit_memory_context(context);
  }
  report(state);
}
BENCHMARK(BM_SideBySideComparisonRawParse)->Unit(benchmark::kMillisecond);

// For context only: the library's public parse call, which also writes the tree out as JSON.
void BM_SideBySideComparisonJsonParse(benchmark::State& state) {
  if (!checked(state)) return;
  for (auto _ : state) {
    PgQueryParseResult result = pg_query_parse(script().text.c_str());
    benchmark::DoNotOptimize(result.parse_tree);
    pg_query_free_parse_result(result);
  }
  report(state);
}
BENCHMARK(BM_SideBySideComparisonJsonParse)->Unit(benchmark::kMillisecond);

// The whole analysis of the shared script (this system only).
void BM_SideBySideOwnAnalysis(benchmark::State& state) {
  if (!checked(state)) return;
  const sql::Analysis first = sql::analyze_sql(script().text, lsp::At());
  for (auto _ : state) {
    sql::Analysis a = sql::analyze_sql(script().text, lsp::At());
    benchmark::DoNotOptimize(a);
  }
  report(state);
  state.counters["messages"] = static_cast<double>(first.messages.size());
}
BENCHMARK(BM_SideBySideOwnAnalysis)->Unit(benchmark::kMillisecond);

} // namespace
