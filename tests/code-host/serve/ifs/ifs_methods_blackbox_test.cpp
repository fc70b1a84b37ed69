// The IFS methods through the real binary, without any host: every refusal that comes before a
// session is looked up, then the unknown session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/json.hpp"
#include "testkit/run_program.hpp"

namespace {

// The sessions named here do not exist, so the error code tells how far a call came: -32602 means
// the params were refused first, -32002 means they passed and the look-up failed. A case with both
// faults, such as an empty path for nobody, must show the first.
TEST(IfsMethods, RefuseBadParamsBeforeTheSessionLookUp) {
  struct Case {
    // params is raw JSON and goes into the request unchanged, as an object or as an array. answer
    // is the bare result or error value, without the envelope around it, and is compared as text.
    std::string method, params, answer;
  } cases[] = {
      // An empty path, for every method that takes one; the session is unknown as well.
      {"ifs.readText", R"({"name":"nobody","path":""})", R"({"code":-32602,"message":"path is empty"})"},
      {"ifs.info", R"(["nobody",""])", R"({"code":-32602,"message":"path is empty"})"},
      {"ifs.list", R"({"name":"nobody","path":"","pattern":"*"})", R"({"code":-32602,"message":"path is empty"})"},
      {"ifs.resolve", R"({"name":"nobody","path":""})", R"({"code":-32602,"message":"path is empty"})"},
      {"ifs.delete", R"({"name":"nobody","path":""})", R"({"code":-32602,"message":"path is empty"})"},
      {"ifs.mkdir", R"({"name":"nobody","path":"","parents":true})", R"({"code":-32602,"message":"path is empty"})"},
      {"ifs.writeText", R"({"name":"nobody","path":"","text":"x","mode":"create"})",
       R"({"code":-32602,"message":"path is empty"})"},
      // from before to.
      {"ifs.copy", R"({"name":"nobody","from":"","to":""})", R"({"code":-32602,"message":"from is empty"})"},
      {"ifs.copy", R"({"name":"nobody","from":"/a","to":""})", R"({"code":-32602,"message":"to is empty"})"},
      {"ifs.rename", R"(["nobody","","/b"])", R"({"code":-32602,"message":"from is empty"})"},
      {"ifs.rename", R"(["nobody","/a",""])", R"({"code":-32602,"message":"to is empty"})"},
      // A text is written whole.
      {"ifs.writeText", R"({"name":"nobody","path":"/a","text":"x","mode":"resume"})",
       R"({"code":-32602,"message":"mode resume is for ifs.upload; text is written whole"})"},
      {"ifs.writeText", R"({"name":"nobody","path":"/a","text":"x","mode":"append"})",
       R"({"code":-32602,"message":"unknown variant `append`, expected one of `create`, `replace`, `resume`"})"},
      {"ifs.writeText", R"({"name":"nobody","path":"/a","text":"x","mode":"create","ccsid":65536})",
       R"({"code":-32602,"message":"invalid value: integer `65536`, expected u16"})"},
      // null is no flag.
      {"ifs.mkdir", R"({"name":"nobody","path":"/a","parents":null})",
       R"({"code":-32602,"message":"invalid type: null, expected a boolean"})"},
      {"ifs.copy", R"({"name":"nobody","from":"/a","to":"/b","replace":null})",
       R"({"code":-32602,"message":"invalid type: null, expected a boolean"})"},
      {"ifs.rename", R"(["nobody","/a","/b",null])", R"({"code":-32602,"message":"invalid type: null, expected a boolean"})"},
      // The array form of a text write has all six elements, null standing for an absent one.
      {"ifs.writeText", R"(["nobody","/a","x","create",null])",
       R"({"code":-32602,"message":"invalid length 5, expected struct WriteTextParams with 6 elements"})"},
      {"ifs.writeText", R"(["nobody","/a","x","create",null,null])", R"({"code":-32002,"message":"nobody is not connected"})"},
      {"ifs.list", R"(["nobody","/a",null,null])",
       R"({"code":-32602,"message":"invalid length 4, expected fewer elements in array"})"},
      // Good params: the unknown session.
      {"ifs.readText", R"(["nobody","/a"])", R"({"code":-32002,"message":"nobody is not connected"})"},
      {"ifs.info", R"({"name":"nobody","path":"/a"})", R"({"code":-32002,"message":"nobody is not connected"})"},
      {"ifs.list", R"(["nobody","/a",null])", R"({"code":-32002,"message":"nobody is not connected"})"},
      {"ifs.resolve", R"(["nobody","/a"])", R"({"code":-32002,"message":"nobody is not connected"})"},
      {"ifs.delete", R"(["nobody","/a"])", R"({"code":-32002,"message":"nobody is not connected"})"},
      {"ifs.mkdir", R"(["nobody"," "])", R"({"code":-32002,"message":"nobody is not connected"})"},
      {"ifs.copy", R"(["nobody","/a","/b",true])", R"({"code":-32002,"message":"nobody is not connected"})"},
      {"ifs.rename", R"({"name":"nobody","from":"/a","to":"/b"})", R"({"code":-32002,"message":"nobody is not connected"})"},
      {"ifs.writeText", R"({"name":"nobody","path":"/a","text":"","mode":"replace","expect":"5"})",
       R"({"code":-32002,"message":"nobody is not connected"})"},
  };
  // The whole table goes to one process as a single run of frames, so a case that ended the server
  // would also cost the answers of the cases after it.
  std::string input;
  // The ids start at 1 because of the increment before use. They only mark the messages as
  // requests that want an answer; the check below does not look at their values.
  int id = 0;
  for (const auto& c : cases)
    input += testkit::frame(R"({"jsonrpc":"2.0","id":)" + std::to_string(++id) + R"(,"method":")" + c.method +
                            R"(","params":)" + c.params + "}");
  // The end of the input is what stops the server, and it must then exit with 0 even though each
  // request was refused.
  auto run = testkit::run_program(testkit::program_path(), {"serve"}, input);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<json::Value> answers;
  for (const auto& body : testkit::split_frames(run.out)) {
    auto message = json::parse(body);
    // Notifications carry no id and are left out, so that only answers are counted and paired with
    // the cases.
    if (message && message->find("id")) answers.push_back(std::move(*message));
  }
  // This has to be fatal: the loop below indexes cases by answer, and one answer too few or too
  // many would shift the pairs.
  ASSERT_EQ(answers.size(), std::size(cases));
  // Answers are matched by position, which relies on the server answering in the order of the
  // requests.
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const json::Value* result = answers[i].find("result");
    // Each case expects an error. If a call succeeds by mistake, its result is written instead and
    // appears in the failure text next to the method and params.
    EXPECT_EQ(json::write(result ? *result : *answers[i].find("error")), cases[i].answer)
        << cases[i].method << " " << cases[i].params;
  }
}

} // namespace
