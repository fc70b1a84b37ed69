// deploy.path against the TEV test host over TLS: the checks before the copy, the folders it
// makes, the copy as a registered transfer with its progress and cancel, and the answer with the
// target's new change token.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/ifs_tree.hpp"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using tev::RequestKind;
using Bytes = std::vector<std::uint8_t>;

// Eight bytes long: the progress notes below expect this as total 8, and the answers as size 8.
const Bytes kContent{'n', 'e', 'w', ' ', 'w', 'o', 'r', 'k'};

// Holds both ends of a copy: the tree the host serves and a real file on the local disk.
// /home/f.txt exists from the start, so a test chooses between overwriting and creating by its
// target path.
struct Fixture {
  Fixture() {
    host.host.add_area(tree);
    tree->add_directory("/home");
    tree->add_file("/home/f.txt", {'o', 'l', 'd'});
    // The 5000 is what the host reports as the change token, as a string. Tests send "5000" as a
    // matching expect and "4999" as a stale one.
    tree->set_times("/home/f.txt", 5000, 1700000000);
    fs::create_directories(dir);
    local = dir / "work.txt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a deployment reads it. Binary mode keeps the bytes as they are.
    std::ofstream(local, std::ios::binary).write(reinterpret_cast<const char*>(kContent.data()),
                                                 static_cast<std::streamsize>(kContent.size()));
    EXPECT_NE(serve.answer("session.connect", host.connect()).find("\"connected\""), std::string::npos);
    first_request = host.request_names().size();
  }
  ~Fixture() { fs::remove_all(dir); }
  std::shared_ptr<testhost::IfsTree> tree = std::make_shared<testhost::IfsTree>();
  testhost::HostFixture host;
  servetest::Serve serve{codehost::host_client_factory()};
  // The process id keeps test programs running side by side apart. Fixtures within one process
  // share the path, so they must not overlap; the destructor removes the folder before the next
  // fixture makes it again.
  fs::path dir = fs::temp_directory_path() / ("deploy-path-" + std::to_string(::getpid()));
  fs::path local;
  std::size_t first_request = 0;
  long long next_id = 1;

  void start(const std::string& params, long long id) { serve.start("deploy.path", params, id); }
  // Starts the request under a fresh id and waits for the answer to that id, which works even
  // while another deployment is still open. Ids count up from 1, so a test calling start() itself
  // needs one out of the way, such as 100.
  std::string deploy(const std::string& params) {
    long long id = next_id++;
    start(params, id);
    return serve.answer_to(id);
  }
  // generic_string() writes the path with forward slashes, so it needs no escaping for that in the
  // JSON text. As in the member tests, extra must begin with a comma.
  std::string params(const std::string& path, const std::string& extra = "") const {
    return R"({"name":"dev","from":")" + local.generic_string() + R"(","path":")" + path + "\"" + extra + "}";
  }
  // The change token the host reports for a path now.
  std::string change(const std::string& path) {
    // This goes through serve and costs a Stat on the host, which then appears in requests(). A
    // failed call or an answer without the field gives an empty string.
    auto info = serve.call("ifs.info", R"({"name":"dev","path":")" + path + "\"}");
    return info && info->find("change") ? *info->find("change")->if_string() : "";
  }
  Names requests() const {
    auto names = host.request_names();
    return Names(names.begin() + static_cast<long>(first_request), names.end());
  }
  // Waits until the host has received at least n WriteFile requests, counted from the start of the
  // connection. It lets a test act while a copy is known to be under way, without sleeping.
  bool wait_for_writes(std::size_t n) {
    const auto& info = tev::request_kind_info(RequestKind::WriteFile);
    return host.host.wait_for([&](const std::vector<testhost::ReceivedFrame>& frames) {
      std::size_t seen = 0;
      for (const auto& r : frames) seen += r.frame.service == info.service && r.frame.opcode == info.opcode;
      return seen >= n;
    });
  }
};

// change is inserted as it stands, so the caller passes either a token already in quotes or the
// bare word null.
std::string result(const std::string& change, const char* outcome, std::size_t size) {
  return R"({"change":)" + change + R"(,"outcome":")" + outcome + R"(","size":)" + std::to_string(size) + "}";
}
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

TEST(DeployPath, AMissingTargetIsCreatedAfterItsWholeFolderChain) {
  Fixture f;
  // The expect of a target that does not exist is not looked at.
  std::string got = f.deploy(f.params("/a/b/c/f.txt", R"(,"expect":"1","ccsid":1208)"));
  EXPECT_EQ(got, result(quoted(f.change("/a/b/c/f.txt")), "created", kContent.size()));
  EXPECT_TRUE(f.tree->exists("/a/b"));
  EXPECT_EQ(f.tree->file("/a/b/c/f.txt"), kContent);
  // The deployment sends five: Stat on the target, Stat on its folder, one CreateDirectory that
  // makes the whole chain /a/b/c, WriteFile, and Stat for the new token. The sixth is the Stat of
  // f.change() above.
  EXPECT_EQ(f.requests(), (Names{"Stat", "Stat", "CreateDirectory", "WriteFile", "Stat", "Stat"}));
  // An existing folder is made no more.
  got = f.deploy(f.params("/a/b/c/g.txt"));
  EXPECT_EQ(got, result(quoted(f.change("/a/b/c/g.txt")), "created", kContent.size()));
  // No ifs.transferEnded: the answer is the only end.
  EXPECT_TRUE(f.serve.notes("ifs.transferEnded").empty());
}

TEST(DeployPath, AnExistingFileIsWrittenWithAMatchingStampOrNoneAndReportsItsProgress) {
  Fixture f;
  std::string got = f.deploy(f.params("/home/f.txt", R"(,"expect":"5000","transfer":"dep")"));
  EXPECT_EQ(got, result(quoted(f.change("/home/f.txt")), "written", kContent.size()));
  // Shows that the write moved the token, so the comparison before it was made with a new value
  // and not with the old 5000.
  EXPECT_NE(f.change("/home/f.txt"), "5000");
  EXPECT_EQ(f.tree->file("/home/f.txt"), kContent);
  auto progress = f.serve.notes("ifs.progress");
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), R"({"done":0,"path":"/home/f.txt","total":8,"transfer":"dep"})");
  got = f.deploy(f.params("/home/f.txt", R"(,"expect":null)"));
  EXPECT_EQ(got, result(quoted(f.change("/home/f.txt")), "written", 8));
  // The array form, with a generated id.
  got = f.deploy(R"(["dev",")" + f.local.generic_string() + R"(","/home/f.txt",null,null,null])");
  EXPECT_EQ(got, result(quoted(f.change("/home/f.txt")), "written", 8));
  // Only transfers without a name take a generated id: the first deployment was called dep, the
  // second took t1, and this one t2.
  EXPECT_EQ(f.serve.notes("ifs.progress").back(), R"({"done":0,"path":"/home/f.txt","total":8,"transfer":"t2"})");
}

// The first Stat alone decides both cases: 4999 differs from the token 5000, and /home is no
// stream file. Nothing may follow that request, so the old content must still be there.
TEST(DeployPath, TargetsThatMustNotBeWrittenAreLeftAlone) {
  struct Case {
    const char* what;
    std::string params_extra, path, answer;
  } cases[] = {
      {"stale stamp", R"(,"expect":"4999")", "/home/f.txt",
       R"({"code":-32050,"data":{"change":"5000"},"message":"/home/f.txt changed on the system"})"},
      {"a folder", "", "/home", R"({"code":-32602,"message":"/home is not a stream file"})"},
  };
  for (const auto& c : cases) {
    Fixture f;
    EXPECT_EQ(f.deploy(f.params(c.path, c.params_extra)), c.answer) << c.what;
    EXPECT_EQ(f.requests(), (Names{"Stat"})) << c.what;
    EXPECT_EQ(f.tree->file("/home/f.txt"), (Bytes{'o', 'l', 'd'})) << c.what;
  }
}

// With no folder above the target to look for, the folder's Stat and the CreateDirectory both drop
// out, leaving three requests. A name without a slash and one with a trailing slash count as such
// targets too.
TEST(DeployPath, ATargetInTheRootOrWithoutAFolderSkipsTheFolderCheck) {
  for (const std::string path : {"/x", "x", "/x/"}) {
    Fixture f;
    EXPECT_NE(f.deploy(f.params(path)).find(R"("outcome":"created")"), std::string::npos) << path;
    EXPECT_EQ(f.requests(), (Names{"Stat", "WriteFile", "Stat"})) << path;
  }
}

TEST(DeployPath, BadRequestsAreRefusedBeforeAnythingReachesTheHost) {
  Fixture f;
  // A name inside the fixture's own folder, which holds nothing but work.txt, so the file is
  // certain to be missing.
  const std::string missing = (f.dir / "nothing.txt").generic_string();
  // 65536 is one above the largest u16, and the array has seven elements where six are accepted.
  // The missing file is sent with blanks around its name and reported without them. Its expected
  // text contains a parenthesis followed by a quote, which would end a plain raw string, hence the
  // x delimiter.
  struct Case {
    std::string params, answer;
  } cases[] = {
      {R"({"name":"dev","from":"x","path":"/a/b/f","ccsid":65536})",
       R"({"code":-32602,"message":"invalid value: integer `65536`, expected u16"})"},
      {R"({"name":"dev","from":"x","path":"/a/b/f","ccsid":-1})",
       R"({"code":-32602,"message":"invalid value: integer `-1`, expected u16"})"},
      {R"(["dev","x","/a/b/f",null,null,null,7])", R"({"code":-32602,"message":"invalid length 7, expected fewer elements in array"})"},
      {R"({"name":"dev","from":"  ","path":"/a/b/f"})", R"({"code":-32602,"message":"from is empty"})"},
      {R"({"name":"dev","from":" )" + missing + R"( ","path":"/a/b/f"})",
       R"({"code":-32012,"message":")" + missing + R"x(: No such file or directory (os error 2)"})x"},
      {R"({"name":"dev","from":")" + f.local.generic_string() + R"(","path":""})", R"({"code":-32602,"message":"path is empty"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(f.deploy(c.params), c.answer) << c.params;
  EXPECT_TRUE(f.requests().empty());
  EXPECT_FALSE(f.tree->exists("/a"));
  // Only the three requests that got past decoding took an id: the next generated one is t4.
  f.deploy(f.params("/x"));
  // The blank from, the missing local file and the empty path used up t1 to t3. None of them sent
  // a progress note, so the first note belongs to this last deployment.
  EXPECT_EQ(f.serve.notes("ifs.progress").front().find(R"("transfer":"t4")") != std::string::npos, true);
}

TEST(DeployPath, ARunningTransferNameIsRefusedAndACancelStopsTheCopy) {
  Fixture f;
  // Keeps the host from finishing the write until a cancel arrives, so that the transfer is surely
  // still running when its name is used a second time.
  f.host.host.script(RequestKind::WriteFile, testhost::UntilCancel{});
  f.start(f.params("/home/f.txt", R"(,"transfer":"dep")"), 100);
  // The cancel has to meet a copy the host already knows. Without this wait it could overtake the
  // start of the transfer.
  ASSERT_TRUE(f.wait_for_writes(1));
  EXPECT_EQ(f.deploy(f.params("/home/g.txt", R"(,"transfer":"dep")")), R"({"code":-32602,"message":"transfer dep is running"})");
  EXPECT_EQ(f.serve.answer("ifs.cancel", R"({"name":"dev","transfer":"dep"})"), "null");
  // The cancel call is answered with null on its own, and the deployment ends separately under its
  // id 100. The offset is 0 because the host had confirmed no bytes.
  EXPECT_EQ(f.serve.answer_to(100), R"({"code":-32022,"data":{"offset":0,"transfer":"dep"},"message":"cancelled"})");
  EXPECT_TRUE(f.serve.notes("ifs.transferEnded").empty());
  EXPECT_FALSE(f.tree->exists("/home/g.txt"));
  // Once answered, the name is free again.
  EXPECT_NE(f.deploy(f.params("/home/f.txt", R"(,"transfer":"dep")")).find(R"("outcome":"written")"), std::string::npos);
}

TEST(DeployPath, AFailedLastInformationRequestStillAnswersTheCopy) {
  Fixture f;
  // A gate that is opened at once holds nothing back. It serves to use up the first scripted place
  // for Stat with an ordinary reply, so that the refusal scripted next meets the second Stat, the
  // one after the write.
  auto open = std::make_shared<testhost::ReplyGate>();
  open->release();
  f.host.host.script(RequestKind::Stat, testhost::HoldBack{open});
  f.host.host.script(RequestKind::Stat, testhost::ScriptedReply{tev::Status::NotAuthorized});
  // By then the file is already written, so the deployment still counts as done and only the
  // unknown token is answered as null.
  EXPECT_EQ(f.deploy(f.params("/home/f.txt")), result("null", "written", kContent.size()));
  EXPECT_EQ(f.tree->file("/home/f.txt"), kContent);
  // The first information request fails: that is the answer, and nothing is written.
  f.host.host.script(RequestKind::Stat, testhost::ScriptedReply{tev::Status::NotAuthorized});
  EXPECT_EQ(f.deploy(f.params("/home/h.txt")), R"({"code":-32010,"data":{"status":"NotAuthorized"},"message":"NotAuthorized"})");
  EXPECT_FALSE(f.tree->exists("/home/h.txt"));
}

} // namespace
