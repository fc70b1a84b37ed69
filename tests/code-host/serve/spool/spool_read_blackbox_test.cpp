// spool.readText, spool.download and spool.cancel through the real binary, without any host: the
// params records and checks answer exactly, in their order before the session look-up; params
// that pass every check reach the look-up and answer "dev is not connected"; a download that
// fails leaves an existing local file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "support/json.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace {

namespace fs = std::filesystem;

struct Case {
  std::string method;
  std::string params;
  std::string answer; // the -32602 text; empty: the look-up's -32002; "null": the result null
};

const std::string kId = R"({"job":["123456","DEV","QPADEV0"],"file":"QSYSPRT","number":1})";

std::string read_text(const std::string& rest) { return R"({"name":"dev","id":)" + kId + rest + "}"; }

// The answers to every request, by id, as compact text; the input stays open until all came,
// since these methods answer from threads of their own.
std::map<long long, std::string> answers(const std::vector<Case>& cases) {
  std::vector<std::string> bodies;
  for (std::size_t i = 0; i < cases.size(); ++i)
    bodies.push_back(R"({"jsonrpc":"2.0","id":)" + std::to_string(i) + R"(,"method":")" + cases[i].method +
                     R"(","params":)" + cases[i].params + "}");
  testkit::LspProcess serve(testkit::program_path(), {"serve"});
  serve.send(bodies);
  std::map<long long, std::string> out;
  (void)serve.next(); // the start-up announcement
  while (out.size() < cases.size()) {
    auto message = serve.next();
    if (!message) break;
    const json::Value* id = message->find("id");
    if (!id) continue;
    const json::Value* result = message->find("result");
    out[id->as_i64().value_or(-1)] = json::write(result ? *result : *message->find("error"));
  }
  EXPECT_EQ(serve.finish(), 0) << serve.err();
  return out;
}

std::string expected(const Case& c) {
  if (c.answer == "null") return "null";
  if (c.answer.empty()) return R"({"code":-32002,"message":"dev is not connected"})";
  if (c.answer.starts_with("{")) return c.answer;
  return json::write(json::Value::object({{"code", -32602LL}, {"message", c.answer}}));
}

void check(const std::vector<Case>& cases) {
  auto got = answers(cases);
  ASSERT_EQ(got.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(got[static_cast<long long>(i)], expected(cases[i])) << cases[i].method << " " << cases[i].params;
}

TEST(SpoolReadTextBlackbox, PagesAreCheckedAfterTheIdentityAndBeforeTheSession) {
  check({
      {"spool.readText", read_text(""), ""},
      {"spool.readText", read_text(R"(,"firstPage":null,"lastPage":null)"), ""},
      {"spool.readText", read_text(R"(,"firstPage":0)"), "firstPage is 1-based"},
      {"spool.readText", read_text(R"(,"firstPage":0,"lastPage":0)"), "firstPage is 1-based"},
      {"spool.readText", read_text(R"(,"lastPage":0)"), ""},
      {"spool.readText", read_text(R"(,"firstPage":3,"lastPage":2)"), "lastPage 2 is before firstPage 3"},
      {"spool.readText", read_text(R"(,"lastPage":4294967295,"firstPage":4294967295)"), ""},
      {"spool.readText", read_text(R"(,"firstPage":3,"lastPage":3)"), ""},
      {"spool.readText", read_text(R"(,"firstPage":-1)"), "invalid value: integer `-1`, expected u32"},
      {"spool.readText", read_text(R"(,"lastPage":1.5)"), "invalid type: floating point `1.5`, expected u32"},
      {"spool.readText", read_text(R"(,"firstPage":"2")"), R"(invalid type: string "2", expected u32)"},
      {"spool.readText", read_text(R"(,"firstPage":4294967296)"), "invalid value: integer `4294967296`, expected u32"},
      {"spool.readText", R"(["dev",[["123456","DEV","J"],"QSYSPRT",1],2,1])", "lastPage 1 is before firstPage 2"},
      {"spool.readText", R"(["dev",[["123456","DEV","J"],"QSYSPRT",1],null,null,1])", "invalid length 5, expected fewer elements in array"},
      {"spool.readText", R"(["dev"])", "invalid length 1, expected struct ReadTextParams with 4 elements"},
      // The identity comes first.
      {"spool.readText", R"(["dev",[["123456","DEV","J"],"QSYSPRT",0],0])", "number must be 1 or more"},
      {"spool.readText", R"(["dev",[["12345","DEV","J"],"QSYSPRT",1],3,2])", R"(job.number must be six digits: "12345")"},
      {"spool.readText", R"({"name":"nobody","id":[["123456","DEV","J"],"F",1]})",
       R"({"code":-32002,"message":"nobody is not connected"})"},
  });
}

class SpoolDownloadBlackbox : public ::testing::Test {
protected:
  fs::path dir = fs::temp_directory_path() / ("spool-download-blackbox-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
  std::string download(const std::string& format, const std::string& to, const std::string& rest = "") const {
    return R"({"name":"dev","id":)" + kId + R"(,"format":)" + format + R"(,"to":)" + json::write(json::Value(to)) + rest + "}";
  }
};

std::string content(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(SpoolDownloadBlackbox, IdsFormatsAndTheLocalFileAnswerExactly) {
  const fs::path kept = dir / "kept.txt";
  std::ofstream(kept) << "the user's work";
  const std::string to = kept.generic_string();
  const std::string missing_dir = (dir / "no-such-dir" / "f.txt").generic_string();
  check({
      {"spool.download", download(R"("text")", to), ""},
      {"spool.download", download(R"("pdf")", "  " + to + "\t"), ""},
      {"spool.download", download(R"({"scs":null})", to), ""},
      {"spool.download", download(R"("scs")", to, R"(,"download":null)"), ""},
      {"spool.download", download(R"("text")", to, R"(,"download":" ")"), ""},
      {"spool.download", download(R"("text")", to, R"(,"download":"")"), "download is empty"},
      {"spool.download", download(R"("TEXT")", to), "unknown variant `TEXT`, expected one of `text`, `pdf`, `scs`"},
      {"spool.download", download(R"({"word":null})", to), "unknown variant `word`, expected one of `text`, `pdf`, `scs`"},
      {"spool.download", download(R"({"pdf":1})", to), "invalid type: integer `1`, expected unit"},
      {"spool.download", download(R"("text")", " \t "), "to is empty"},
      {"spool.download", download(R"("text")", ""), "to is empty"},
      {"spool.download", download(R"("text")", missing_dir),
       json::write(json::Value::object({{"code", -32012LL}, {"message", missing_dir + ": No such file or directory (os error 2)"}}))},
      {"spool.download", R"({"name":"dev","id":[["123456","DEV","J"],"F",0],"format":"text","to":" "})", "number must be 1 or more"},
      {"spool.download", R"(["dev",[["123456","DEV","J"],"F",1],"text"])", "invalid length 3, expected struct DownloadParams with 5 elements"},
      {"spool.download", R"(["dev",[["123456","DEV","J"],"F",1],"text",")" + to + R"(",null,1])",
       "invalid length 6, expected fewer elements in array"},
      {"spool.download", R"({"name":"dev","id":[["123456","DEV","J"],"F",1],"to":"x"})", "missing field `format`"},
      {"spool.cancel", R"({"name":"any","download":"x1"})", "null"},
      {"spool.cancel", R"(["any","nothing runs"])", "null"},
      {"spool.cancel", R"(["any"])", "invalid length 1, expected struct CancelParams with 2 elements"},
      {"spool.cancel", R"({"name":"any"})", "missing field `download`"},
  });
  // Failed downloads leave the file that was there, and nothing beside it.
  EXPECT_EQ(content(kept), "the user's work");
  EXPECT_EQ(entries(), 1u);
}

} // namespace
