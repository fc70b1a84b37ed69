// CSV export: the bytes of fields and rows, and sql.export against the TEV test host: held rows
// alone, host pages with paced progress, cancels between pages and during one, and what a failed
// or cancelled export leaves of the user's file and of the cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "code-host/serve/sql/csv_rows.hpp"
#include "code-host/serve/sql/sql_export.hpp"
#include "code-host/serve/sql/sql_fixture.hpp"
#include "code-host/serve/sql/statement_run.hpp"
#include "tev-client/sql/sql_records.hpp"

namespace {

using namespace std::chrono_literals;
using codehost::sql::csv_field;
using sqltest::SqlFixture;
using tev::RequestKind;
using V = ipc::SqlValue;

TEST(CsvField, QuotesOnlyForCommaQuoteCrAndLf) {
  struct Case {
    std::string text;
    std::string field;
  } cases[] = {
      {"", R"("")"},          {"plain", "plain"},        {"a,b", R"("a,b")"},    {R"(a"b)", R"("a""b")"},
      {"a\rb", "\"a\rb\""},   {"a\nb", "\"a\nb\""},      {" spaced ", " spaced "}, {"tab\there", "tab\there"},
      {"semi;colon", "semi;colon"}, {R"("")", R"("""""")"}, {"\xC3\xA9", "\xC3\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(csv_field(c.text), c.field) << c.text;
}

TEST(CsvRow, NullsAreNothingBooleansAreWordsAndTheLineEndsInCrLf) {
  struct Case {
    ipc::SqlRow row;
    std::string line;
  } cases[] = {
      {{V{V::Integer{7}}, V{V::Null{}}, V{V::Text{2, "a,b"}}, V{V::Boolean{true}}}, "7,,\"a,b\",TRUE\r\n"},
      {{V{V::Text{2, ""}}, V{V::Null{}}}, "\"\",\r\n"},
      {{V{V::Boolean{false}}, V{V::Binary{{0x0A, 0xFF}}}, V{V::Integer{-9007199254740993}}}, "FALSE,0AFF,-9007199254740993\r\n"},
      {{V{V::Date{0}}, V{V::Time{45'296'000}}}, "1970-01-01,12:34:56\r\n"},
      {{}, "\r\n"},
  };
  for (const auto& c : cases) {
    std::string written;
    codehost::sql::RowWriter writer(
        [&](std::string_view bytes) -> std::expected<void, support::IoError> {
          written += bytes;
          return {};
        },
        {});
    ASSERT_TRUE(codehost::sql::write_csv_row(writer, c.row));
    ASSERT_TRUE(writer.flush());
    EXPECT_EQ(written, c.line);
  }
}

// A clock that moves on by its step at every reading.
struct StepClock final : tev::ExchangeClock {
  explicit StepClock(tev::Duration step) : step(step) {}
  tev::Instant now() const override { return at += step; }
  void sleep_for(tev::Duration) const override {}
  tev::Duration step;
  mutable tev::Instant at{};
};

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kBig = "SELECT * FROM DEMO.BIG";
const std::string kEvery = "SELECT * FROM DEMO.EVERY_KIND";

struct ExportFixture : SqlFixture {
  ExportFixture() {
    area->change([](testhost::SqlModel& m) {
      testhost::CannedStatement big;
      big.columns = {{"N", "N", "INTEGER", 4, 0, false, 0}, {"T", "T", "VARCHAR", 8, 0, true, 37}};
      for (int i = 1; i <= 1234; ++i) big.rows.push_back({V{V::Integer{i}}, V{V::Text{2, i % 2 ? "x,y" : ""}}});
      m.statements[kBig] = big;
      testhost::CannedStatement empty;
      empty.columns = {{"A", "A", "INTEGER", 4, 0, false, 0}, {"B \"b\"", "B", "INTEGER", 4, 0, false, 0}};
      m.statements["SELECT * FROM DEMO.EMPTY"] = empty;
    });
    dir = std::filesystem::temp_directory_path() / ("orvex-export-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(dir);
    connect();
  }
  ~ExportFixture() { std::filesystem::remove_all(dir); }
  std::string to(const std::string& file) const { return (dir / file).generic_string(); }
  std::string export_params(std::uint64_t cursor, const std::string& path, const std::string& extra = "") const {
    return R"({"name":"dev","cursor":)" + std::to_string(cursor) + R"(,"to":)" + json::write(json::Value(path)) + extra + "}";
  }
  std::string do_export(std::uint64_t cursor, const std::string& path, const std::string& extra = "") {
    return later("sql.export", export_params(cursor, path, extra));
  }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().generic_string());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::filesystem::path dir;
};

std::string big_csv(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) out += std::to_string(i) + (i % 2 ? ",\"x,y\"\r\n" : ",\"\"\r\n");
  return out;
}

TEST(SqlExport, HeldRowsAloneAreWrittenWithoutTheHostAndAgainAndAgain) {
  ExportFixture f;
  const std::uint64_t cursor = f.run_cursor(kEvery);
  const std::size_t before = f.all_requests();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(f.do_export(cursor, f.to("every.csv"), R"(,"export":"mine")"), R"({"rows":3})");
  }
  EXPECT_EQ(f.all_requests(), before);
  EXPECT_EQ(read_file(f.dir / "every.csv"),
            "ID,NAME,CODE,NOTE,DATA,DAY,AT,STAMP,OK,GONE\r\n"
            "1,Ada,A1  ,first note \xC3\xA9,00FF10,2023-11-15,12:34:56,2023-11-14T22:13:20.123456000000,TRUE,\r\n"
            "-2,\"\",B2  ,second,\"\",1970-01-01,00:00:00,1970-01-01T00:00:00.000000000000,FALSE,\r\n"
            "3,,,,,,,,,\r\n");
  EXPECT_EQ(f.serve.notes("sql.progress"), (std::vector<std::string>(4, R"({"export":"mine","rows":3})")));
  EXPECT_EQ(f.files(), std::vector<std::string>{"every.csv"});
}

TEST(SqlExport, AnEmptyResultWritesTheHeaderAlone) {
  ExportFixture f;
  const std::uint64_t cursor = f.run_cursor("SELECT * FROM DEMO.EMPTY");
  const std::string answer = f.do_export(cursor, f.to("empty.csv"));
  EXPECT_EQ(answer, R"({"rows":0})");
  EXPECT_EQ(read_file(f.dir / "empty.csv"), "A,\"B \"\"b\"\"\"\r\n");
  auto notes = f.serve.notes("sql.progress");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NE(notes[0].find(R"("rows":0)"), std::string::npos);
  EXPECT_NE(notes[0].find(R"("export":"e)"), std::string::npos) << notes[0];
}

// The export run in this process, over an SQL state of its own, so that the clock and the cancel
// flag are the test's.
struct InProcess {
  explicit InProcess(ExportFixture& f)
      : f(f), state(codehost::sql::make_sql_state(std::shared_ptr<codehost::ServeState>(std::shared_ptr<void>(), &f.serve.state()))) {}
  std::uint64_t run(const std::string& sql, std::uint32_t max_rows) {
    std::atomic<bool> never{false};
    auto result = codehost::sql::run_sql(*state, "dev", sql, max_rows, never);
    EXPECT_TRUE(result);
    return result ? result->find("cursor")->as_u64().value_or(0) : 0;
  }
  std::string export_to(std::uint64_t cursor, const std::string& path, tev::Duration step) {
    codehost::sql::ExportJob job{{"dev", cursor, path, std::nullopt, std::nullopt}, "x1", state, cancel,
                                 std::make_shared<StepClock>(step)};
    auto outcome = codehost::sql::run_export(job);
    return servetest::outcome_text(outcome);
  }
  ExportFixture& f;
  std::shared_ptr<codehost::sql::SqlState> state;
  codehost::CancelFlag cancel = std::make_shared<std::atomic<bool>>(false);
};

TEST(SqlExport, HostRowsComeInPagesOf500WithPacedProgress) {
  ExportFixture f;
  InProcess p(f);
  const std::uint64_t cursor = p.run(kBig, 10);
  EXPECT_EQ(p.export_to(cursor, f.to("big.csv"), 150ms), R"({"rows":1234})");
  EXPECT_EQ(read_file(f.dir / "big.csv"), "N,T\r\n" + big_csv(1, 1234));
  std::vector<std::uint32_t> sizes;
  for (const auto& r : f.requests<tev::FetchRequest>(RequestKind::Fetch)) sizes.push_back(r.max_rows);
  EXPECT_EQ(sizes, (std::vector<std::uint32_t>{10, 500, 500, 500}));
  // After the held rows; after the second page (300 ms on); on success.
  EXPECT_EQ(f.serve.notes("sql.progress"), (std::vector<std::string>{R"({"export":"x1","rows":10})",
                                                                     R"({"export":"x1","rows":1010})",
                                                                     R"({"export":"x1","rows":1234})"}));
  // The host rows are no longer held: a second export is refused with where they went.
  EXPECT_EQ(p.export_to(cursor, f.to("again.csv"), 150ms),
            json::write(json::Value::object(
                {{"code", static_cast<long long>(-32031)},
                 {"message", "the rows past the first 10 were exported to " + f.to("big.csv") +
                                 " and are no longer held; run the statement again"},
                 {"data", json::Value::object({{"exported", static_cast<long long>(1224)}, {"to", f.to("big.csv")}})}})));
  EXPECT_EQ(f.files(), std::vector<std::string>{"big.csv"});
}

const std::string kUnfinished =
    R"({"code":-32031,"message":"the rows past the first 10 are gone with an unfinished export; run the statement again"})";

TEST(SqlExport, ACancelBetweenPagesKeepsTheFileAndCutsOffTheCursor) {
  ExportFixture f;
  InProcess p(f);
  std::ofstream(f.dir / "keep.csv") << "old content";
  const std::uint64_t cursor = p.run(kBig, 10);
  p.cancel->store(true);
  EXPECT_EQ(p.export_to(cursor, f.to("keep.csv"), 1ms), R"({"code":-32030,"data":{"id":"x1","rows":10},"message":"x1 cancelled"})");
  EXPECT_EQ(read_file(f.dir / "keep.csv"), "old content");
  EXPECT_EQ(f.files(), std::vector<std::string>{"keep.csv"});
  EXPECT_EQ(f.count(RequestKind::Fetch), 1u); // the first page only
  EXPECT_EQ(f.count(RequestKind::CloseCursor), 1u);
  p.cancel->store(false);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(p.export_to(cursor, f.to("keep.csv"), 1ms), kUnfinished);
    auto fetched = codehost::sql::fetch_sql(*p.state, cursor, std::nullopt);
    EXPECT_EQ(servetest::outcome_text(fetched), kUnfinished);
  }
  EXPECT_EQ(json::write(*codehost::sql::close_sql(*p.state, cursor)), "null");
}

TEST(SqlExport, ACancelWhileAPageIsAwaitedAnswers32030) {
  ExportFixture f;
  std::ofstream(f.dir / "keep.csv") << "old content";
  const std::uint64_t cursor = f.run_cursor(kBig, R"(,"maxRows":10)");
  f.host.host.script(RequestKind::Fetch, testhost::UntilCancel{});
  const long long id = f.start("sql.export", f.export_params(cursor, f.to("keep.csv"), R"(,"export":"ex1")"));
  const auto& fetch = tev::request_kind_info(RequestKind::Fetch);
  ASSERT_TRUE(f.host.host.wait_for([&](const std::vector<testhost::ReceivedFrame>& frames) {
    return std::count_if(frames.begin(), frames.end(), [&](const testhost::ReceivedFrame& r) {
             return r.frame.kind == tev::FrameKind::Request && r.frame.service == fetch.service &&
                    r.frame.opcode == fetch.opcode;
           }) >= 2;
  }));
  EXPECT_EQ(f.serve.answer("sql.cancel", R"({"name":"dev","id":"ex1"})"), "null");
  EXPECT_EQ(f.serve.answer_to(id), R"({"code":-32030,"data":{"id":"ex1","rows":10},"message":"ex1 cancelled"})");
  EXPECT_EQ(read_file(f.dir / "keep.csv"), "old content");
  EXPECT_EQ(f.files(), std::vector<std::string>{"keep.csv"});
  EXPECT_EQ(f.fetch(cursor), kUnfinished);
  EXPECT_EQ(f.do_export(cursor, f.to("keep.csv")), kUnfinished);
  // The id is free again.
  EXPECT_EQ(f.do_export(cursor, f.to("keep.csv"), R"(,"export":"ex1")"), kUnfinished);
}

TEST(SqlExport, AFailureToPutTheFileInPlaceLeavesTheCursorUnmarkedAndIncomplete) {
  ExportFixture f;
  InProcess p(f);
  std::filesystem::create_directories(f.dir / "taken");
  const std::uint64_t cursor = p.run(kBig, 10);
  const std::string failed = p.export_to(cursor, f.to("taken"), 1ms);
  EXPECT_NE(failed.find(R"("code":-32012)"), std::string::npos) << failed;
  EXPECT_NE(failed.find(f.to("taken") + ": "), std::string::npos) << failed;
  EXPECT_EQ(f.files(), std::vector<std::string>{"taken"});
  EXPECT_TRUE(std::filesystem::is_empty(f.dir / "taken"));
  // Not marked as exported to a file that does not exist, and not complete either.
  EXPECT_EQ(p.export_to(cursor, f.to("other.csv"), 1ms), kUnfinished);
}

TEST(SqlExport, AHostPageWithoutRowsThatDoesNotEndTheResultEndsTheExport) {
  ExportFixture f;
  const std::uint64_t cursor = f.run_cursor(kBig, R"(,"maxRows":10)");
  auto bytes = ipc::encode_record(tev::FetchReply{{}, false});
  f.host.host.script(RequestKind::Fetch,
                     testhost::ScriptedReply{tev::Status::Ok, std::nullopt, testhost::Bytes(bytes.bytes().begin(), bytes.bytes().end())});
  EXPECT_EQ(f.do_export(cursor, f.to("short.csv")), R"({"rows":10})");
  EXPECT_EQ(f.count(RequestKind::Fetch), 2u);
  EXPECT_EQ(read_file(f.dir / "short.csv"), "N,T\r\n" + big_csv(1, 10));
}

} // namespace
