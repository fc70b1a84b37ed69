// The messages methods and the spool watch methods through the real binary, without any host:
// the params records, the queue, recipient and target names, the message keys and the wait's
// checks answer exactly before the session is looked up; params that pass every check reach the
// look-up and answer "dev is not connected", and the unwatch methods answer null there.
#include <gtest/gtest.h>

#include <map>

#include "support/json.hpp"
#include "testkit/lsp_process.hpp"
#include "testkit/run_program.hpp"

namespace {

// One row is one request, and its index in the table serves as the JSON-RPC id. The message column
// picks one of three outcomes. A params fault is the usual one, and since it is also the first
// check, a row that expects the empty text proves that its params passed every check before the
// session look-up.
struct Case {
  std::string method;
  std::string params;
  std::string message; // the -32602 text; empty: the look-up's -32002; "null": the answer null
};



// clang-format off
const Case kCases[] = {
    // Queue names: the two words exactly, {library, queue} trimmed with the library first.
    {"messages.canRead", R"(["dev","own"])", ""},
    {"messages.canRead", R"({"name":"dev","queue":"sysopr"})", ""},
    {"messages.canRead", R"(["dev","OWN"])", R"(queue must be "own", "sysopr" or { library, queue }: "OWN")"},
    {"messages.canRead", R"(["dev"," own"])", R"(queue must be "own", "sysopr" or { library, queue }: " own")"},
    {"messages.canRead", R"(["dev",""])", R"(queue must be "own", "sysopr" or { library, queue }: "")"},
    {"messages.canRead", R"(["dev","a\"b\n"])", R"(queue must be "own", "sysopr" or { library, queue }: "a\"b\n")"},
    {"messages.canRead", R"(["dev",{"library":" QGPL ","queue":"MYMSGQ","other":1}])", ""},
    {"messages.canRead", R"(["dev",{"library":" ","queue":""}])", "queue.library is empty"},
    {"messages.canRead", R"(["dev",{"library":"qgpl","queue":"\u3000"}])", "queue.queue is empty"},
    {"messages.canRead", R"(["dev",{"library":"QGPL"}])", "data did not match any variant of untagged enum QueueDto"},
    {"messages.canRead", R"(["dev",["QGPL","Q"]])", "data did not match any variant of untagged enum QueueDto"},
    {"messages.canRead", R"(["dev",7])", "data did not match any variant of untagged enum QueueDto"},
    {"messages.canRead", R"(["dev",null])", "data did not match any variant of untagged enum QueueDto"},
    {"messages.canRead", R"(["dev",{"library":"L","queue":1}])", "data did not match any variant of untagged enum QueueDto"},
    {"messages.canRead", R"(["dev"])", "invalid length 1, expected struct QueueParams with 2 elements"},
    {"messages.canRead", R"(["dev","own",1])", "invalid length 3, expected fewer elements in array"},
    {"messages.canRead", R"({"queue":"own"})", "missing field `name`"},
    // Watches answer -32002 on an unknown session; unwatches answer null.
    {"messages.watch", R"(["dev","own"])", ""},
    {"messages.watch", R"(["dev","OWN"])", R"(queue must be "own", "sysopr" or { library, queue }: "OWN")"},
    {"messages.unwatch", R"(["dev","own"])", "null"},
    {"messages.unwatch", R"(["dev",{"library":"L","queue":" "}])", "queue.queue is empty"},
    // Sending: a profile wins beside a queue; the recipient is checked before the session.
    {"messages.send", R"(["dev",{"profile":" QSECOFR "},"hi"])", ""},
    {"messages.send", R"(["dev",{"profile":"  "},"hi"])", "to.profile is empty"},
    {"messages.send", R"(["nobody",{"profile":"\t"},"hi",true])", "to.profile is empty"},
    {"messages.send", R"(["dev",{"profile":" ","queue":"own"},""])", "to.profile is empty"},
    {"messages.send", R"(["dev",{"profile":7,"queue":"own"},""])", ""},
    {"messages.send", R"(["dev",{"queue":"own"},""])", ""},
    {"messages.send", R"(["dev",{"queue":"OWN"},""])", R"(queue must be "own", "sysopr" or { library, queue }: "OWN")"},
    {"messages.send", R"(["dev",{"queue":{"library":"L"}},""])", "data did not match any variant of untagged enum RecipientDto"},
    {"messages.send", R"(["dev","own",""])", "data did not match any variant of untagged enum RecipientDto"},
    {"messages.send", R"(["dev",["own"],""])", "data did not match any variant of untagged enum RecipientDto"},
    {"messages.send", R"(["dev",{},""])", "data did not match any variant of untagged enum RecipientDto"},
    {"messages.send", R"(["dev",{"queue":"own"},"",null])", "invalid type: null, expected a boolean"},
    {"messages.send", R"({"name":"dev","to":{"queue":"own"},"text":"t","inquiry":null})", "invalid type: null, expected a boolean"},
    {"messages.send", R"(["dev",{"queue":"own"}])", "invalid length 2, expected struct SendParams with 4 elements"},
    {"messages.send", R"(["dev",{"queue":"own"},"t",false,1])", "invalid length 5, expected fewer elements in array"},
    {"messages.send", R"({"name":"dev","to":{"queue":"own"}})", "missing field `text`"},
    // Listing.
    {"messages.list", R"(["dev","own"])", ""},
    {"messages.list", R"(["dev","own",true])", ""},
    {"messages.list", R"(["dev","own",null])", "invalid type: null, expected a boolean"},
    {"messages.list", R"({"name":"dev","queue":"own","newestFirst":null})", "invalid type: null, expected a boolean"},
    {"messages.list", R"(["dev","own",false,1])", "invalid length 4, expected fewer elements in array"},
    {"messages.list", R"(["dev"])", "invalid length 1, expected struct ListParams with 3 elements"},
    // Keys: eight hexadecimal digits, either case, white space around them; the refusal repeats
    // the key as sent. The queue comes before "keys is empty", every key before the session.
    {"messages.remove", R"(["dev","own",[" 0a1b2c3d\n","\t00000000 "]])", ""},
    {"messages.remove", R"(["dev","own",[]])", "keys is empty"},
    {"messages.remove", R"(["dev","OWN",[]])", R"(queue must be "own", "sysopr" or { library, queue }: "OWN")"},
    {"messages.remove", R"(["dev","own",["0A1B2C3D","0A1B2C3"]])", "not a message key: 0A1B2C3 (8 hexadecimal characters)"},
    {"messages.remove", R"(["dev","own",[" 0A1B2C3D4 "]])", "not a message key:  0A1B2C3D4  (8 hexadecimal characters)"},
    {"messages.remove", R"(["dev","own",["+A1B2C3D"]])", "not a message key: +A1B2C3D (8 hexadecimal characters)"},
    {"messages.remove", R"(["dev","own",["0A1B2C3G"]])", "not a message key: 0A1B2C3G (8 hexadecimal characters)"},
    {"messages.remove", R"(["dev","own",["0A1B 2C3"]])", "not a message key: 0A1B 2C3 (8 hexadecimal characters)"},
    {"messages.remove", R"(["dev","own",[1]])", "invalid type: integer `1`, expected a string"},
    {"messages.remove", R"(["dev","own"])", "invalid length 2, expected struct RemoveParams with 3 elements"},
    {"messages.remove", R"(["dev","own",[],1])", "invalid length 4, expected fewer elements in array"},
    {"messages.reply", R"(["dev","sysopr","0000012a","G"])", ""},
    {"messages.reply", R"(["dev","sysopr","12a","G"])", "not a message key: 12a (8 hexadecimal characters)"},
    {"messages.reply", R"(["dev","sysopr","0000012A"])", "invalid length 3, expected struct ReplyParams with 4 elements"},
    {"messages.reply", R"(["dev","sysopr","0000012A","G",1])", "invalid length 5, expected fewer elements in array"},
    // Spool targets: {outq} before {profile}; *ALL refused in any letter case.
    {"spool.watch", R"(["dev",{"profile":" *current "}])", ""},
    {"spool.watch", R"(["dev",{"outq":[" QGPL ","QPRINT"],"profile":"*ALL"}])", ""},
    {"spool.watch", R"(["dev",{"outq":{"library":"QGPL"},"profile":"P"}])", ""},
    {"spool.watch", R"(["dev",{"profile":" "}])", "target.profile is empty"},
    {"spool.watch", R"(["dev",{"profile":"*all"}])", "a spool watch cannot be of *ALL: name a profile or *CURRENT"},
    {"spool.watch", R"(["dev",{"profile":" *AlL\t"}])", "a spool watch cannot be of *ALL: name a profile or *CURRENT"},
    {"spool.watch", R"(["dev",{"outq":[" ","Q"]}])", "library is empty"},
    {"spool.watch", R"(["dev",{"outq":["L","\t"]}])", "name is empty"},
    {"spool.watch", R"(["dev",{"outq":{"library":"QGPL"}}])", "data did not match any variant of untagged enum SpoolTargetDto"},
    {"spool.watch", R"(["dev",{"queue":"Q"}])", "data did not match any variant of untagged enum SpoolTargetDto"},
    {"spool.watch", R"(["dev",[["L","Q"]]])", "data did not match any variant of untagged enum SpoolTargetDto"},
    {"spool.watch", R"(["dev",{"profile":"P"},1])", "invalid length 3, expected fewer elements in array"},
    {"spool.watch", R"(["dev"])", "invalid length 1, expected struct WatchParams with 2 elements"},
    {"spool.unwatch", R"(["dev",{"profile":"*CURRENT"}])", "null"},
    {"spool.unwatch", R"(["dev",{"profile":"*All"}])", "a spool watch cannot be of *ALL: name a profile or *CURRENT"},
    // The wait: its job and file are checked first; the time-out is a whole number of 0 or more.
    {"spool.awaitFile", R"(["dev",["123456","DEV","J"]])", ""},
    {"spool.awaitFile", R"(["dev",["123456","DEV","J"],null,null])", ""},
    {"spool.awaitFile", R"(["dev",["123456","DEV","J"]," QSYSPRT ",0])", ""},
    {"spool.awaitFile", R"(["dev",["123456","DEV","J"]," \t"])", "file is empty"},
    {"spool.awaitFile", R"(["dev",["12345","DEV","J"]," "])", R"(job.number must be six digits: "12345")"},
    {"spool.awaitFile", R"(["dev",["123456","DEV","J"],null,-1])", "invalid value: integer `-1`, expected u64"},
    {"spool.awaitFile", R"(["dev",["123456","DEV","J"],null,1.5])", "invalid type: floating point `1.5`, expected u64"},
    {"spool.awaitFile", R"(["dev"])", "invalid length 1, expected struct AwaitParams with 4 elements"},
    {"spool.awaitFile", R"(["dev",["123456","DEV","J"],null,null,1])", "invalid length 5, expected fewer elements in array"},
};
// clang-format on

std::string error_text(long long code, const std::string& message) {
  // Builds the expected error with the project's own JSON writer, so quotes within a message, as
  // in the texts that repeat "OWN", are escaped the way the answers are when they are written out
  // again below. The object has only code and message, so an answer with a data member would not
  // match.
  return json::write(json::Value::object({{"code", code}, {"message", message}}));
}

// Sends the whole table to one process, gathers the answers by id and compares them row by row.
// Several rows break two rules at once to fix the order of the checks. For "nobody" with a blank
// profile the answer is "to.profile is empty", so the recipient comes before the session. A
// removal with queue "OWN" and no keys reports the queue, and a wait with job number "12345" and a
// blank file reports the job number.
TEST(MessageMethods, ChecksBeforeTheSessionLookUpAnswerExactly) {
  // The params are put into the body as raw JSON text, so a row can use the array or the object
  // form, and its escapes reach the binary exactly as written in the table.
  std::vector<std::string> bodies;
  for (std::size_t i = 0; i < std::size(kCases); ++i)
    bodies.push_back(R"({"jsonrpc":"2.0","id":)" + std::to_string(i) + R"(,"method":")" + kCases[i].method +
                     R"(","params":)" + kCases[i].params + "}");
  // The input stays open until every answer came: the waits answer from threads of their own.
  testkit::LspProcess serve(testkit::program_path(), {"serve"});
  // All requests go out before any answer is read, so the process has the whole batch to work
  // through and answers may overlap.
  serve.send(bodies);
  // Keyed by id because answers need not arrive in the order of the requests: a wait that answers
  // from its own thread can be overtaken by a later request.
  std::map<long long, std::string> answers;
  // The map's size counts distinct ids, so the loop runs until each row has an answer. Messages
  // that are skipped below do not count towards it.
  while (answers.size() < std::size(kCases)) {
    auto message = serve.next();
    // No further message means that none will complete the set. The loop then stops, and the size
    // check after it reports the shortfall together with what the process wrote to its error
    // stream.
    if (!message) break;
    const json::Value* id = message->find("id");
    // A message without an id is a notification in JSON-RPC and belongs to no row, so it is passed
    // over. A null id cannot be matched to a row either.
    if (!id || id->is_null()) continue;
    const json::Value* error = message->find("error");
    // The id is written out as JSON and read back as a number, which works because the ids sent
    // are plain integers: 12 becomes "12" and then 12 again. An error is stored without its
    // envelope, and a result likewise, so a null result is stored as the text null, the same as
    // the word used in the table.
    answers[std::stoll(json::write(*id))] = error ? json::write(*error) : json::write(*message->find("result"));
  }
  // The exit code is checked only now, after the answers have been collected, since finishing
  // earlier could end the process while a wait is still to answer.
  EXPECT_EQ(serve.finish(), 0) << serve.err();
  // This has to stop the test on a mismatch. The loop below looks answers up with the index
  // operator, which would insert an empty text for a missing id and report it as a wrong answer.
  ASSERT_EQ(answers.size(), std::size(kCases)) << serve.err();
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    // An empty message becomes code -32002 with "dev is not connected", "null" stays the bare
    // text, and anything else becomes a -32602 error: "keys is empty" is expected as
    // {"code":-32602,"message":"keys is empty"}. Rows that reach the look-up must therefore use
    // the name dev, while a row that fails earlier may use another, as the one with "nobody" does.
    std::string want = c.message.empty()    ? error_text(-32002, "dev is not connected")
                       : c.message == "null" ? std::string("null")
                                             : error_text(-32602, c.message);
    // The whole text is compared, not a part of it, and a mismatch does not stop the loop, so one
    // run shows all rows that differ. The method and params are printed because the index alone
    // would be hard to find in the table.
    EXPECT_EQ(answers[static_cast<long long>(i)], want) << c.method << " " << c.params;
  }
}

} // namespace
