// The messages methods against the TEV test host over TLS: the pages of a listing, keys as their
// four bytes, the editor's form of a message, sending, the read check and a host below version 6.
#include <gtest/gtest.h>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "ipc/wire.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/work_area.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/work/message_requests.hpp"

namespace {

using tev::RequestKind;

// The trimmed form of the queue. Tests send names such as " QGPL" or " Q" and compare the request
// the host received with this value, which proves that the blanks were removed before sending.
const ipc::MessageQueue kNamed{ipc::MessageQueue::Named{ipc::ObjectName{"QGPL", "Q"}}};

// Encodes a record as the payload of a scripted reply. The bytes are copied out, so the result
// does not depend on the local encoded record.
template <class T> testhost::Bytes bytes_of(const T& value) {
  auto encoded = ipc::encode_record(value);
  auto span = encoded.bytes();
  return testhost::Bytes(span.begin(), span.end());
}

// Joins a test host with a demo work area to a serve instance that uses the real client factory,
// so a method call travels to the host and back. The area is shared with the host, which lets a
// test change queues after connecting. The members are built in the order written, so the area
// exists before the constructor body adds it, and serve is destroyed before the host it talks to.
struct Fixture {
  explicit Fixture(testhost::TevModel model = testhost::host_model()) : host(std::move(model)) { host.host.add_area(area); }
  std::shared_ptr<testhost::WorkArea> area = std::make_shared<testhost::WorkArea>(testhost::WorkModel::demo());
  testhost::HostFixture host;
  servetest::Serve serve{codehost::host_client_factory()};

  void connect() { ASSERT_NE(serve.answer("session.connect", host.connect()).find("\"connected\""), std::string::npos); }
  // Decodes the payloads of the requests the host recorded for one kind, in recorded order. Frames
  // are matched by service and opcode together, and T must be the record type of that kind, as the
  // decoded result is used without a check.
  template <class T> std::vector<T> sent(RequestKind kind) const {
    std::vector<T> out;
    const auto& info = tev::request_kind_info(kind);
    for (const auto& r : host.host.requests())
      if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
        out.push_back(*ipc::decode_record<T>(r.frame.payload.bytes()));
    return out;
  }
  void post(const ipc::MessageQueue& queue, std::size_t count) {
    area->change([&](testhost::WorkModel& m) {
      // The queue is named to the model before the loop, so this also happens when count is 0.
      m.queue(queue);
      for (std::size_t i = 0; i < count; ++i) m.post(queue, "message " + std::to_string(i));
    });
  }
  // Counts the messages in the answer. An error answer is an object and not an array, so it counts
  // as 0, just like an empty list.
  std::size_t listed(const std::string& params) {
    auto answer = json::parse(serve.answer("messages.list", params));
    return answer && answer->if_array() ? answer->if_array()->size() : 0;
  }
};

// A page holds up to 500 messages, and a further one is requested only while the total is not
// reached. With 500 messages the first page is enough; 501 need a second request at offset 500 for
// the last one; 1000 end after offset 500 with no request at 1000. An empty queue still costs one
// request, which is how its total is learned.
TEST(MessagesList, PagesOf500UntilTheTotalWithTheOrderPassedOn) {
  struct Case {
    std::size_t messages;
    bool newest_first;
    std::vector<std::uint32_t> offsets;
  };
  for (const Case& c : {Case{0, false, {0}}, Case{500, true, {0}}, Case{501, true, {0, 500}}, Case{1000, false, {0, 500}}}) {
    // A new fixture for each case keeps the recorded requests and the queue's messages from adding
    // up across cases.
    Fixture f;
    f.connect();
    f.post(kNamed, c.messages);
    std::string params = R"({"name":"dev","queue":{"library":" QGPL","queue":"Q"},"newestFirst":)" +
                         std::string(c.newest_first ? "true" : "false") + "}";
    EXPECT_EQ(f.listed(params), c.messages);
    auto pages = f.sent<tev::MessagePageRequest>(RequestKind::ListMessages);
    ASSERT_EQ(pages.size(), c.offsets.size()) << c.messages;
    for (std::size_t i = 0; i < pages.size(); ++i)
      EXPECT_EQ(pages[i], (tev::MessagePageRequest{kNamed, c.newest_first, c.offsets[i], 500}));
  }
}

// The scripted total of 9 is never reached: the first page brings one message and the second none.
// The empty page has to end the loop, otherwise the offset would stay at 1 and the same page would
// be requested again and again. The answer is then the one message received, after two requests.
TEST(MessagesList, AnEmptyPageEndsTheListAndAFailingLaterPageAnswersOnlyItsError) {
  Fixture f;
  f.connect();
  ipc::QueuedMessage one;
  one.key = {0, 0, 0, 1};
  f.host.host.script(RequestKind::ListMessages, testhost::ScriptedReply{tev::Status::Ok, std::nullopt,
                                                                         bytes_of(tev::ListPage<ipc::QueuedMessage>{9, {one}})});
  f.host.host.script(RequestKind::ListMessages,
                     testhost::ScriptedReply{tev::Status::Ok, std::nullopt, bytes_of(tev::ListPage<ipc::QueuedMessage>{9, {}})});
  EXPECT_EQ(f.listed(R"(["dev","own"])"), 1u);
  EXPECT_EQ(f.sent<tev::MessagePageRequest>(RequestKind::ListMessages).size(), 2u);

  f.host.host.script(RequestKind::ListMessages, testhost::ScriptedReply{tev::Status::Ok, std::nullopt,
                                                                         bytes_of(tev::ListPage<ipc::QueuedMessage>{9, {one}})});
  // The failure comes on the second page, when one message is already in hand.
  f.host.host.script(RequestKind::ListMessages,
                     testhost::ScriptedReply{tev::Status::NotAuthorized, tev::ServerMessage{"CPF2451", 40, {}, "Not yours.", ""}, {}});
  std::string answer = f.serve.answer("messages.list", R"(["dev","own"])");
  // The prefix compared is exactly 15 characters long, up to and including the comma after the
  // code; the rest of the error is left open.
  EXPECT_EQ(answer.substr(0, 15), R"({"code":-32010,)") << answer;
  EXPECT_EQ(answer.find("\"key\""), std::string::npos) << "no partial list";
}

// The key has letters among its digits so that its case can be seen. It is given out as 0A1B2C3D,
// accepted back as " 0a1b2c3d\t" and sent to the host as the bytes 0A 1B 2C 3D.
TEST(Messages, KeysTravelAsTheirFourBytesAndComeBackInUpperCase) {
  Fixture f;
  f.connect();
  // Fixes the key the model gives to the next message, so the answer to the send below is known in
  // advance.
  f.area->change([](testhost::WorkModel& m) { m.next_key = 0x0A1B2C3D; });
  auto sent = json::parse(f.serve.answer("messages.send", R"(["dev",{"queue":"sysopr"},"Reply?",true])"));
  ASSERT_TRUE(sent && sent->find("key")) << json::write(*sent);
  EXPECT_EQ(json::write(*sent), R"({"key":"0A1B2C3D"})");
  EXPECT_EQ(f.serve.answer("messages.reply", R"(["dev","sysopr"," 0a1b2c3d\t","G"])"), "null");
  EXPECT_EQ(f.sent<tev::ReplyMessageRequest>(RequestKind::ReplyMessage),
            (std::vector<tev::ReplyMessageRequest>{{ipc::MessageQueue{ipc::MessageQueue::SystemOperator{}}, {0x0A, 0x1B, 0x2C, 0x3D}, "G"}}));
  // Keys are passed on in the order given and a repeated key is kept: 00000102 stands first and
  // last in the request as well.
  EXPECT_EQ(f.serve.answer("messages.remove", R"(["dev","own",["00000102","0a1b2c3d","00000102"]])"), "null");
  EXPECT_EQ(f.sent<tev::RemoveMessagesRequest>(RequestKind::RemoveMessages),
            (std::vector<tev::RemoveMessagesRequest>{
                {ipc::MessageQueue{ipc::MessageQueue::Own{}}, {{0, 0, 1, 2}, {0x0A, 0x1B, 0x2C, 0x3D}, {0, 0, 1, 2}}}}));
}

// The first message has nothing optional and the second has it all. A help text of white space
// only, here with an ideographic space, leaves out secondLevel, while " more " is shown with its
// blanks. A reply that is set but empty still appears as "reply":"", so being set decides there
// and not the length.
TEST(Messages, AMessageShowsOnlyTheMembersItHas) {
  Fixture f;
  f.connect();
  ipc::QueuedMessage bare;
  bare.key = {0, 0, 0x01, 0x2A};
  bare.id = "CPF9898";
  bare.kind = ipc::MessageType::SenderCopy;
  bare.severity = 255;
  bare.text = "t";
  bare.help = " \t\u3000";
  bare.sent = -5;
  bare.from_user = "QSYS";
  bare.from_job = ipc::JobId{"N", "U", "000001"};
  // Starting from a copy keeps the required members equal, the key included, so the two answers
  // differ only by the members set below.
  ipc::QueuedMessage full = bare;
  full.help = " more ";
  full.needs_reply = true;
  full.reply = "";
  full.answers = ipc::MessageKey{0xFF, 0, 0xAB, 1};
  f.host.host.script(RequestKind::ListMessages, testhost::ScriptedReply{tev::Status::Ok, std::nullopt,
                                                                         bytes_of(tev::ListPage<ipc::QueuedMessage>{2, {bare, full}})});
  EXPECT_EQ(f.serve.answer("messages.list", R"(["dev","own"])"),
            R"([{"fromJob":{"name":"N","number":"000001","user":"U"},"fromUser":"QSYS","id":"CPF9898","key":"0000012A",)"
            R"("kind":"senderCopy","needsReply":false,"sent":-5,"severity":255,"text":"t"},)"
            R"({"answers":"FF00AB01","fromJob":{"name":"N","number":"000001","user":"U"},"fromUser":"QSYS","id":"CPF9898",)"
            R"("key":"0000012A","kind":"senderCopy","needsReply":true,"reply":"","secondLevel":" more ","sent":-5,)"
            R"("severity":255,"text":"t"}])");
}

// The recipient with both a profile and a queue goes to the profile, trimmed to QSECOFR. The two
// sends that reach the model get consecutive keys, 00000103 and 00000104. An empty text is sent as
// it is, and a left-out last parameter reaches the host as false.
TEST(MessagesSend, ToATrimmedProfileOrAQueueWithTheKeyWhenTheHostGivesOne) {
  Fixture f;
  f.connect();
  EXPECT_EQ(f.serve.answer("messages.send", R"({"name":"dev","to":{"profile":" QSECOFR ","queue":"own"},"text":""})"),
            R"({"key":"00000103"})");
  EXPECT_EQ(f.serve.answer("messages.send", R"(["dev",{"queue":{"library":"QGPL ","queue":" Q"}},"hello"])"),
            R"({"key":"00000104"})");
  // The scripted reply succeeds but carries no key, and the answer is then an object without the
  // member, not one with a null key.
  f.host.host.script(RequestKind::SendMessage,
                     testhost::ScriptedReply{tev::Status::Ok, std::nullopt, bytes_of(std::optional<ipc::MessageKey>())});
  EXPECT_EQ(f.serve.answer("messages.send", R"(["dev",{"queue":"own"},"x",false])"), "{}");
  EXPECT_EQ(f.sent<tev::SendMessageRequest>(RequestKind::SendMessage),
            (std::vector<tev::SendMessageRequest>{{tev::Recipient{tev::Recipient::User{"QSECOFR"}}, "", false},
                                                  {tev::Recipient{kNamed}, "hello", false},
                                                  {tev::Recipient{ipc::MessageQueue{ipc::MessageQueue::Own{}}}, "x", false}}));
}

// A queue that may not be read is an ordinary result here: the answer is {"ok":false} and not an
// error.
TEST(MessagesCanRead, TrueForAReadableQueueAndFalseOnNotAuthorized) {
  Fixture f;
  f.connect();
  EXPECT_EQ(f.serve.answer("messages.canRead", R"(["dev","sysopr"])"), R"({"ok":true})");
  f.area->change([](testhost::WorkModel& m) { m.queue(kNamed).readable = false; });
  EXPECT_EQ(f.serve.answer("messages.canRead", R"(["dev",{"library":"QGPL","queue":"Q"}])"), R"({"ok":false})");
}

// Connecting to such a host works; it is the single methods that are refused, the unwatch methods
// included. The params are well formed, so the refusal comes from the version and not from a
// params check.
TEST(Messages, AHostOfVersion5IsRefusedWithNothingSent) {
  auto model = testhost::host_model();
  model.version = 5;
  Fixture f(model);
  f.connect();
  // Taken after connecting, because connecting may send requests of its own.
  const std::size_t before = f.host.host.requests().size();
  const std::string refused = R"({"code":-32001,"data":{"version":5},"message":"TEV version 6 not available on this server"})";
  for (auto [method, params] : std::initializer_list<std::pair<const char*, const char*>>{
           {"messages.list", R"(["dev","own"])"},
           {"messages.reply", R"(["dev","own","00000001","r"])"},
           {"messages.remove", R"(["dev","own",["00000001"]])"},
           {"messages.send", R"(["dev",{"queue":"own"},"t"])"},
           {"messages.canRead", R"(["dev","own"])"},
           {"messages.watch", R"(["dev","own"])"},
           {"messages.unwatch", R"(["dev","own"])"},
           {"spool.watch", R"(["dev",{"profile":"*CURRENT"}])"},
           {"spool.unwatch", R"(["dev",{"profile":"*CURRENT"}])"}})
    EXPECT_EQ(f.serve.answer(method, params), refused) << method;
  EXPECT_EQ(f.host.host.requests().size(), before);
  // A refused watch must not leave a record behind either.
  EXPECT_EQ(f.serve.watches().record_count(), 0u);
}

} // namespace
