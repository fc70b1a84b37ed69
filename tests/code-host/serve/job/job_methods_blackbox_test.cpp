// The job and spool-list methods through the real binary, without any host: the params records,
// the job's checks, the end rules and the blank names answer exactly before the session is looked up; params that pass
// every check reach the look-up and answer "dev is not connected".
#include <gtest/gtest.h>

#include "support/json.hpp"
#include "testkit/run_program.hpp"

namespace {

struct Case {
  std::string method;
  std::string params;
  std::string message; // the -32602 text; empty: the look-up's -32002
};

const std::string kJob = R"({"number":"123456","user":"DEV","name":"QPADEV0001"})";

// clang-format off
const Case kCases[] = {
    {"jobs.hold", R"({"name":"dev","job":)" + kJob + "}", ""},
    {"jobs.hold", R"(["dev",[" 123456 ","DEV","J"]])", ""},
    {"jobs.hold", R"(["dev",[" 123456 ","DEV","J"],1])", "invalid length 3, expected fewer elements in array"},
    {"jobs.hold", R"(["dev"])", "invalid length 1, expected struct JobParams with 2 elements"},
    {"jobs.release", R"({"name":"dev"})", "missing field `job`"},
    {"jobs.release", R"({"name":"dev","job":["12345","DEV","J"]})", R"(job.number must be six digits: "12345")"},
    {"jobs.release", R"({"name":"dev","job":["","",""]})", "job.number is empty"},
    {"jobs.hold", R"({"name":"dev","job":["123456"," ","J"]})", "job.user is empty"},
    {"jobs.end", R"({"name":"dev","job":["123456","DEV","J"],"how":"immediate","delay":0})", "delay is for a controlled end; *IMMED takes none"},
    {"jobs.end", R"({"name":"dev","job":["123456","DEV","J"],"how":"immediate","delay":null})", ""},
    {"jobs.end", R"({"name":"dev","job":["123456","DEV","J"],"how":"controlled","delay":0})", "delay must be 1 to 999999 seconds: 0"},
    {"jobs.end", R"({"name":"dev","job":["123456","DEV","J"],"how":"controlled","delay":999999})", ""},
    {"jobs.end", R"({"name":"dev","job":["123456","DEV","J"],"how":"controlled","delay":1000000})", "delay must be 1 to 999999 seconds: 1000000"},
    {"jobs.end", R"(["dev",["123456","DEV","J"],"controlled"])", ""},
    {"jobs.end", R"(["dev",["123456","DEV","J"],{"controlled":null},5])", ""},
    {"jobs.end", R"(["dev",["123456","DEV","J"],{"controlled":5}])", "invalid type: integer `5`, expected unit"},
    {"jobs.end", R"(["dev",["123456","DEV","J"],{"controlled":null,"immediate":null}])", "invalid value: map, expected map with a single key"},
    {"jobs.end", R"(["dev",["123456","DEV","J"],"now"])", "unknown variant `now`, expected `controlled` or `immediate`"},
    {"jobs.end", R"(["dev",["123456","DEV","J"],7])", "invalid type: integer `7`, expected string or map"},
    {"jobs.end", R"(["dev",["123456","DEV","J"]])", "invalid length 2, expected struct EndParams with 4 elements"},
    {"jobs.end", R"(["dev",["123456","DEV","J"],"controlled",1,2])", "invalid length 5, expected fewer elements in array"},
    {"jobs.end", R"(["dev",["123456","DEV","J"],"controlled",-1])", "invalid value: integer `-1`, expected u32"},
    {"jobs.end", R"(["dev",["123456","DEV","J"],"controlled",4294967296])", "invalid value: integer `4294967296`, expected u32"},
    {"jobs.end", R"(["dev",["123456","DEV","J"],"controlled",1.5])", "invalid type: floating point `1.5`, expected u32"},
    {"jobs.list", R"(["dev"," DEVELOPER "])", ""},
    {"jobs.list", R"(["dev","DEV","active"])", ""},
    {"jobs.list", R"({"name":"dev","user":"DEV","state":{"onOutputQueue":null}})", ""},
    {"jobs.list", R"({"name":"dev","user":"DEV","state":null})", ""},
    {"jobs.list", R"({"name":"dev","user":"\u3000 "})", "user is empty"},
    {"jobs.list", R"({"name":"dev","user":"DEV","state":"Active"})", "unknown variant `Active`, expected one of `active`, `onJobQueue`, `onOutputQueue`"},
    {"jobs.list", R"(["dev"])", "invalid length 1, expected struct ListParams with 3 elements"},
    {"jobs.list", R"(["dev","DEV",null,1])", "invalid length 4, expected fewer elements in array"},
    {"jobs.list", R"({"name":"dev","user":null})", "invalid type: null, expected a string"},
    {"spool.queues", R"(["dev"," "])", "library is empty"},
    {"spool.queues", R"(["dev"])", "invalid length 1, expected struct QueuesParams with 2 elements"},
    {"spool.queues", R"(["dev","QGPL",1])", "invalid length 3, expected fewer elements in array"},
    {"spool.queues", R"({"name":"dev","library":null})", "invalid type: null, expected a string"},
    {"spool.queues", R"(["dev"," QGPL "])", ""},
    {"spool.files", R"(["dev"])", ""},
    {"spool.files", R"([])", "invalid length 0, expected struct FilesParams with 7 elements"},
    {"spool.files", R"(["dev",null,null,null,null,null,null,null])", "invalid length 8, expected fewer elements in array"},
    {"spool.files", R"(["dev",null,null,null,null,null,null])", ""},
    {"spool.files", R"({"name":"dev","user":" "})", "user is empty"},
    {"spool.files", R"({"name":"dev","status":"HELD"})", "unknown variant `HELD`, expected one of `ready`, `held`, `open`, `closed`, `writing`, `printing`, `message`, `pending`, `saved`"},
    {"spool.files", R"({"name":"dev","job":["12345","U","N"],"outq":[" ","Q"]})", R"(job.number must be six digits: "12345")"},
    {"spool.files", R"({"name":"dev","job":["123456","U","N"],"outq":[" ","Q"]})", "library is empty"},
    {"spool.files", R"({"name":"dev","outq":["QGPL","\t"]})", "name is empty"},
    {"spool.files", R"({"name":"dev","outq":["QGPL"]})", "invalid length 1, expected struct ObjectDto with 2 elements"},
    {"spool.files", R"({"name":"dev","user":" DEV ","formType":"","userData":"","status":{"held":null}})", ""},
    {"spool.hold", R"({"name":"dev","id":[["123456","U","N"],"QPRINT",1]})", "missing field `immediately`"},
    {"spool.hold", R"({"name":"dev","id":[["123456","U","N"],"QPRINT",1],"immediately":null})", "invalid type: null, expected a boolean"},
    {"spool.hold", R"(["dev",[["123456","U","N"],"QPRINT",1],true])", ""},
    {"spool.hold", R"(["nobody",[["","",""],"",0],true])", "number must be 1 or more"},
    {"spool.hold", R"(["dev",[["123456","U","N"],"QPRINT",1]])", "invalid length 2, expected struct HoldParams with 3 elements"},
    {"spool.release", R"(["dev",[["123456","U","N"]," ",1]])", "file is empty"},
    {"spool.release", R"(["dev",[["123456","U","N"],"QPRINT",1],1])", "invalid length 3, expected fewer elements in array"},
    {"spool.delete", R"(["dev"])", "invalid length 1, expected struct IdParams with 2 elements"},
    {"spool.delete", R"({"name":"dev","id":{"job":["123456","U","N"],"file":"F","number":1}})", ""},
    {"spool.move", R"(["dev",[["1","U","N"],"F",1],[" ","Q"]])", R"(job.number must be six digits: "1")"},
    {"spool.move", R"(["dev",[["123456","U","N"],"F",1],[" ","Q"]])", "library is empty"},
    {"spool.move", R"(["dev",[["123456","U","N"],"F",1],["L","Q"],null])", "invalid type: null, expected a boolean"},
    {"spool.move", R"(["dev",[["123456","U","N"],"F",1],["L","Q"]])", ""},
    {"spool.move", R"(["dev",[["123456","U","N"],"F",1]])", "invalid length 2, expected struct MoveParams with 4 elements"},
    {"jobs.log", R"(["dev",["1","U","N"]])", R"(job.number must be six digits: "1")"},
    {"jobs.log", R"(["dev",["123456","U","N"]])", ""},
    {"job.log", R"([])", "invalid length 0, expected struct JobLogParams with 2 elements"},
    {"job.log", R"(["dev",null,1])", "invalid length 3, expected fewer elements in array"},
    {"job.log", R"(["dev"])", ""},
    // job.log looks at its session before its job.
    {"job.log", R"(["dev",["1","U","N"]])", ""},
    {"job.log", R"({"name":"dev","job":null})", ""},
    // The job before the end rules.
    {"jobs.end", R"(["dev",["1","DEV","J"],"immediate",0])", R"(job.number must be six digits: "1")"},
};
// clang-format on

std::string error_text(long long code, const std::string& message) {
  return json::write(json::Value::object({{"code", code}, {"message", message}}));
}

TEST(JobMethods, ChecksBeforeTheSessionLookUpAnswerExactly) {
  std::string input;
  for (std::size_t i = 0; i < std::size(kCases); ++i)
    input += testkit::frame(R"({"jsonrpc":"2.0","id":)" + std::to_string(i) + R"(,"method":")" + kCases[i].method +
                            R"(","params":)" + kCases[i].params + "}");
  auto run = testkit::run_program(testkit::program_path(), {"serve"}, input);
  EXPECT_EQ(run.status, 0) << run.err;
  auto bodies = testkit::split_frames(run.out);
  ASSERT_EQ(bodies.size(), std::size(kCases) + 1) << run.err;
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    auto answer = json::parse(bodies[i + 1]);
    ASSERT_TRUE(answer) << bodies[i + 1];
    const json::Value* error = answer->find("error");
    std::string got = error ? json::write(*error) : json::write(*answer->find("result"));
    std::string want = c.message.empty() ? error_text(-32002, "dev is not connected") : error_text(-32602, c.message);
    EXPECT_EQ(got, want) << c.method << " " << c.params;
  }
}

} // namespace
