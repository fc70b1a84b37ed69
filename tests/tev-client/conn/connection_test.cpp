// The connection start, the I/O thread and the request exchange against the TEV test host over
// TLS on loopback.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "tev-client/conn/exchange.hpp"
#include "tev-client/session/system_info.hpp"
#include "tev-client/tev_fixture.hpp"

namespace {

using namespace tevtest;
using tev::HostError;
using tev::RequestKind;
using testhost::ReceivedFrame;

// Opcode 2 sets a ping apart from the hello, which goes to the same service with opcode 1.
bool is_ping(const ReceivedFrame& r) {
  return r.frame.kind == tev::FrameKind::Request && r.frame.service == tev::Service::Connection && r.frame.opcode == 2;
}

// Builds the expected hello by hand, so the test does not lean on the encoder it checks. The first
// four bytes give the length of what follows: 17 header bytes and 45 of payload make 62, and 66
// with the prefix itself. The payload is 4 bytes of versions, texts of 24 and 5 characters, 4
// closing zeros, and the 8 bytes append_text adds to the two texts.
testhost::Bytes hello_bytes(std::uint16_t min, std::uint16_t max) {
  testhost::Bytes b = bytes_of({62, 0, 0, 0, /*kind*/ 0, /*id*/ 1, 0, 0, 0, /*service*/ 0, /*opcode*/ 1, 0,
                                /*flags*/ 0, 0, /*status*/ 0, 0, /*message*/ 0, /*payload length*/ 45, 0, 0, 0});
  // Numbers go low byte first, so version 9 is sent as 9, 0.
  b.insert(b.end(), {std::uint8_t(min), std::uint8_t(min >> 8), std::uint8_t(max), std::uint8_t(max >> 8)});
  append_text(b, "Orvex Access for Desktop");
  append_text(b, "1.1.0");
  b.insert(b.end(), {0, 0, 0, 0});
  return b;
}

TEST(ConnectionStart, SendsTheExactHelloAndKeepsTheChosenVersion) {
  struct Case {
    std::uint16_t min, max;
    std::optional<std::uint16_t> chosen;
    std::uint16_t expect;
  } cases[] = {{1, 9, std::nullopt, 9}, {4, 7, std::nullopt, 7}, {1, 9, 6, 6}, {5, 5, 5, 5}};
  // Without a chosen version the host settles on the highest one offered: 1 to 9 gives 9, and 4 to
  // 7 gives 7. A choice inside the range, 6 of 1 to 9, is kept, and 5 to 5 leaves a single
  // possibility.
  for (const auto& c : cases) {
    testhost::TevHost host;
    host.change([&](testhost::TevModel& m) { m.version = c.chosen; });
    auto settings = connect_settings(host);
    settings.min_version = c.min;
    settings.max_version = c.max;
    auto connection = start(host, settings);
    ASSERT_TRUE(connection) << connection.error().text();
    EXPECT_EQ(connection->version(), c.expect);
    EXPECT_EQ(connection->hello().system_name, "TESTHOST");
    EXPECT_EQ(connection->hello().services.size(), 12u);
    auto frames = host.received();
    // Stops here when nothing was received, since frames[0] below needs an element.
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].bytes.size(), 66u);
    EXPECT_EQ(frames[0].bytes, hello_bytes(c.min, c.max)) << c.min << ".." << c.max;
  }
}

TEST(ConnectionStart, RefusesAVersionThatWasNotOffered) {
  struct Case {
    std::uint16_t min, max, chosen;
  } cases[] = {{1, 9, 10}, {1, 9, 0}, {4, 9, 3}};
  // The choices lie on both sides of the offer: 10 is just above 1 to 9, 0 is just below it, and 3
  // is just below 4 to 9.
  for (const auto& c : cases) {
    testhost::TevHost host;
    host.change([&](testhost::TevModel& m) { m.version = c.chosen; });
    auto settings = connect_settings(host);
    settings.min_version = c.min;
    settings.max_version = c.max;
    auto connection = start(host, settings);
    ASSERT_FALSE(connection);
    EXPECT_EQ(connection.error().kind(), HostError::Kind::Message);
    EXPECT_EQ(connection.error().text(), "the server chose version " + std::to_string(c.chosen) + ", not one offered");
  }
}

TEST(ConnectionStart, AHelloRefusedByTheHostIsItsAnswer) {
  testhost::TevHost host;
  // The host answers the hello itself with a status, so start must fail with that status as its
  // text and give no connection.
  host.script(RequestKind::Hello, testhost::ScriptedReply{tev::Status::NotAuthorized, std::nullopt, {}, 1});
  auto connection = start(host, connect_settings(host));
  ASSERT_FALSE(connection);
  EXPECT_EQ(connection.error().text(), "NotAuthorized");
}

TEST(Exchange, BusyIsRetriedWithFreshIdsAfter20_40_80Milliseconds) {
  testhost::TevHost host;
  auto clock = std::make_shared<RecordingClock>();
  auto settings = connect_settings(host);
  // The clock records the pauses the exchange asks for, so the test can compare them exactly.
  settings.clock = clock;
  auto connection = start(host, settings);
  ASSERT_TRUE(connection);
  // Three busy answers mean four attempts: the first one and a retry after each pause.
  host.busy(RequestKind::SystemInfo, 3);
  auto info = tev::request_as<tev::SystemInfo>(*connection, RequestKind::SystemInfo, tev::no_payload);
  ASSERT_TRUE(info) << info.error().text();
  EXPECT_EQ(info->name, "TESTHOST");
  EXPECT_EQ(clock->pauses(), (std::vector<tev::Duration>{20ms, 40ms, 80ms}));
  // A set drops repeats, so a size of 4 proves that each of the four attempts carried its own id.
  std::set<std::uint32_t> ids;
  for (const auto& r : host.requests())
    if (r.frame.service == tev::Service::System) ids.insert(r.frame.id);
  EXPECT_EQ(ids.size(), 4u);
}

TEST(Exchange, BusyIsTheAnswerWhenTheNextPauseWouldPassTheDeadline) {
  testhost::TevHost host;
  auto clock = std::make_shared<RecordingClock>();
  auto settings = connect_settings(host);
  settings.clock = clock;
  // The recording clock adds the skipped pauses to real time, so the deadline leaves room for the
  // real round trips of a loaded machine: 620 ms paused, then 640 ms more would pass 1 s.
  settings.reply_timeout = 1000ms;
  auto connection = start(host, settings);
  ASSERT_TRUE(connection);
  // Ten busy answers are more than the deadline leaves room for: the sixth attempt's answer, after
  // five pauses, is the one the caller gets.
  host.busy(RequestKind::SystemInfo, 10);
  auto info = tev::request_as<tev::SystemInfo>(*connection, RequestKind::SystemInfo, tev::no_payload);
  ASSERT_FALSE(info);
  EXPECT_EQ(info.error().text(), "Busy");
  EXPECT_EQ(clock->pauses(), (std::vector<tev::Duration>{20ms, 40ms, 80ms, 160ms, 320ms}));
}

TEST(Exchange, ATimeOutSendsTheCancelExceptForTheKindsThatRunLong) {
  struct Case {
    RequestKind kind;
    bool cancelled;
  } cases[] = {
      {RequestKind::RunCommand, false}, {RequestKind::ReadSpooledFile, false}, {RequestKind::Execute, false},
      {RequestKind::Fetch, false},      {RequestKind::Commit, false},          {RequestKind::Rollback, false},
      {RequestKind::Compile, false},    {RequestKind::ListTables, true},       {RequestKind::CheckCommand, true},
      {RequestKind::ListJobs, true},    {RequestKind::SystemInfo, true},
  };
  testhost::TevHost host;
  LogCapture log;
  auto settings = connect_settings(host);
  settings.reply_timeout = 40ms;
  auto connection = start(host, settings);
  ASSERT_TRUE(connection);
  for (const auto& c : cases) {
    std::string name(tev::kind_name(c.kind));
    // The host stays silent for this kind, so the request can only end by its time limit of 40 ms.
    host.script(c.kind, testhost::Silence{});
    auto result = tev::request_status(*connection, c.kind, tev::no_payload);
    ASSERT_FALSE(result) << name;
    EXPECT_EQ(result.error().text(), "no reply in time") << name;
    // The loop overwrites id each time and so ends with the last request, the one that has just
    // timed out.
    std::uint32_t id = 0;
    for (const auto& r : host.requests())
      if (r.frame.kind == tev::FrameKind::Request) id = r.frame.id;
    // Matching the id as well as the kind keeps a cancel from an earlier case, sent over the same
    // connection, from counting here.
    auto has_cancel = [&](const std::vector<ReceivedFrame>& frames) {
      return std::ranges::any_of(frames, [&](const auto& r) { return r.frame.kind == tev::FrameKind::Cancel && r.frame.id == id; });
    };
    if (c.cancelled) {
      // The caller's error does not show that the cancel has reached the host, so the test waits
      // for it, for up to 2 s.
      EXPECT_TRUE(host.wait_for(has_cancel, 2s)) << name;
      auto frames = host.received();
      auto cancel = std::ranges::find_if(frames, [&](const auto& r) { return r.frame.kind == tev::FrameKind::Cancel && r.frame.id == id; });
      // A cancel is a bare header: length 17, kind 3, the id of the request it gives up, and zeros
      // to the end. The id is written low byte first, and the two bytes filled here suffice for
      // the small ids of this test.
      EXPECT_EQ(cancel->bytes, bytes_of({17, 0, 0, 0, 3, int(id & 0xFF), int(id >> 8), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
      EXPECT_TRUE(log.has("tev: " + name + " " + std::to_string(id) + ": no reply in time; cancelled"));
    } else {
      // Absence can only be shown by waiting, so this wait is kept to 50 ms for each of the seven
      // kinds that are not cancelled.
      EXPECT_FALSE(host.wait_for(has_cancel, 50ms)) << name;
      EXPECT_TRUE(log.has("tev: " + name + " " + std::to_string(id) + ": no reply in time"));
    }
  }
}

TEST(Exchange, AReplyInPartsIsJoinedAndItsSizeLimitHolds) {
  tev::SystemInfo big = testhost::TevModel().system;
  // 3000 properties of 100 characters each make the payload larger than 300,000 bytes.
  big.properties.resize(3000, tev::TextTriple{"property", std::string(100, 'x'), "unit"});
  auto payload = ipc::encode_record(big);
  const std::uint64_t size = payload.size();
  struct Case {
    std::uint64_t max_reply;
    // The limit is inclusive and counts the whole joined payload: a reply of exactly max_reply
    // bytes is delivered, and one byte more is refused.
    bool delivered;
  } cases[] = {{size, true}, {size - 1, false}};
  for (const auto& c : cases) {
    testhost::TevHost host;
    auto settings = connect_settings(host);
    settings.max_reply = c.max_reply;
    auto connection = start(host, settings);
    ASSERT_TRUE(connection);
    host.script(RequestKind::SystemInfo,
                testhost::ScriptedReply{tev::Status::Ok, std::nullopt, {payload.bytes().begin(), payload.bytes().end()}, 3});
    auto info = tev::request_as<tev::SystemInfo>(*connection, RequestKind::SystemInfo, tev::no_payload);
    if (c.delivered) {
      ASSERT_TRUE(info) << info.error().text();
      EXPECT_EQ(*info, big);
    } else {
      ASSERT_FALSE(info);
      EXPECT_EQ(info.error().text(), "reply larger than this program allows");
      // An oversized reply costs more than its own request: the connection closes as well, and the
      // reason records why.
      auto reason = wait_closed(*connection);
      ASSERT_TRUE(reason);
      EXPECT_TRUE(std::holds_alternative<tev::CloseReason::OversizedReply>(reason->detail));
    }
  }
}

TEST(IoThread, AnOversizedLengthPrefixClosesTheConnectionAsUnreadable) {
  testhost::TevHost host;
  LogCapture log;
  auto connection = start(host, connect_settings(host));
  ASSERT_TRUE(connection);
  // Read low byte first, the prefix is 0x00100001, one more than the 1048576 bytes of 1 MiB. No
  // body follows, so the length alone must bring the refusal.
  host.script(RequestKind::SystemInfo, testhost::RawBytes{bytes_of({0x01, 0x00, 0x10, 0x00})}); // 1048577
  auto info = tev::request_as<tev::SystemInfo>(*connection, RequestKind::SystemInfo, tev::no_payload);
  ASSERT_FALSE(info);
  EXPECT_EQ(info.error().text(), "connection closed (unreadable frame: frame of 1048577 bytes exceeds the 1 MiB limit)");
  EXPECT_TRUE(log.has("tev: unreadable frame: frame of 1048577 bytes exceeds the 1 MiB limit"));
  // The one outstanding request is the SystemInfo whose answer was unreadable; its caller got the
  // reason for the closing as its error above.
  EXPECT_TRUE(log.has("tev: 127.0.0.1 port " + std::to_string(host.port()) +
                      ": connection closed unreadable frame: frame of 1048577 bytes exceeds the 1 MiB limit; "
                      "1 request(s) outstanding"));
}

TEST(IoThread, AnUnknownEventIsIgnoredAndTheConnectionGoesOn) {
  testhost::TevHost host;
  LogCapture log;
  auto connection = start(host, connect_settings(host));
  ASSERT_TRUE(connection);
  // The two events differ in both service and opcode, so each log line can be tied to its own
  // event.
  for (auto [service, opcode] : {std::pair{tev::Service::Jobs, 100}, std::pair{tev::Service::Spool, 101}}) {
    tev::Frame event;
    event.kind = tev::FrameKind::Event;
    event.service = service;
    event.opcode = static_cast<std::uint16_t>(opcode);
    host.send_event(event);
  }
  // A normal request that succeeds after the events shows that the connection is still usable.
  auto info = tev::request_as<tev::SystemInfo>(*connection, RequestKind::SystemInfo, tev::no_payload);
  ASSERT_TRUE(info) << info.error().text();
  EXPECT_TRUE(log.has("tev: event Jobs 100 not known; ignored"));
  EXPECT_TRUE(log.has("tev: event Spool 101 not known; ignored"));
  EXPECT_FALSE(connection->closed());
  // Ignored also means not queued: a consumer of events must find nothing.
  EXPECT_FALSE(connection->shared()->next_event());
}

TEST(IoThread, AQuietConnectionPingsUnlessPingsAreOff) {
  for (bool no_ping : {false, true}) {
    testhost::TevHost host;
    auto settings = connect_settings(host);
    settings.ping_interval = 30ms;
    auto connection = start(host, settings, no_ping);
    ASSERT_TRUE(connection);
    // Two pings show that they repeat. With pings off the host watches for 200 ms, more than six
    // intervals of 30 ms, so a ping sent in spite of the setting would have time to appear.
    auto pinged = host.wait_for([](const auto& frames) { return std::ranges::count_if(frames, is_ping) >= 2; },
                                no_ping ? 200ms : 5s);
    EXPECT_EQ(pinged, !no_ping);
    if (!no_ping) {
      auto frames = host.received();
      auto ping = *std::ranges::find_if(frames, is_ping);
      // A ping has no payload: 4 bytes of length and the 17 of the header.
      EXPECT_EQ(ping.bytes.size(), 21u);
      EXPECT_FALSE(connection->closed()); // the answers to the pings are consumed without a trace
    }
  }
}

TEST(ConnectionRecord, ClosingItEndsTheThreadWhileAPendingReplyStillHoldsASender) {
  testhost::TevHost host;
  auto connection = start(host, connect_settings(host));
  ASSERT_TRUE(connection);
  // The silence keeps the request pending, so it is still open when the connection goes.
  host.script(RequestKind::SystemInfo, testhost::Silence{});
  auto pending = tev::send_empty_request(*connection, RequestKind::SystemInfo);
  ASSERT_TRUE(pending);
  // Taken before the record is moved away and destroyed, so the test can still watch the thread
  // finish.
  auto shared = connection->shared();
  { tev::ConnectionRecord gone = std::move(*connection); }
  EXPECT_TRUE(shared->wait_finished(5s));
  // The waiting caller must get the closing as its error, and soon, instead of waiting on for a
  // reply that cannot come.
  auto waited = pending->wait_for(1s);
  ASSERT_FALSE(waited);
  EXPECT_EQ(waited.error().text(), "connection closed (by this program)");
}

TEST(Exchange, AKindTheHostLacksIsRefusedBeforeAnythingIsSent) {
  testhost::TevHost host;
  // The host offers version 5 and no Spool service, one shortfall for each of the two requests
  // below.
  host.change([](testhost::TevModel& m) {
    m.version = 5;
    std::erase(m.services, tev::Service::Spool);
  });
  auto connection = start(host, connect_settings(host));
  ASSERT_TRUE(connection);
  // Counted after the handshake, so an equal count at the end proves that neither refused request
  // reached the host.
  auto before = host.requests().size();
  auto lists = tev::request_status(*connection, RequestKind::ListMessages, tev::no_payload);
  ASSERT_FALSE(lists);
  EXPECT_EQ(lists.error().text(), "ListMessages needs TEV version 6; the system has version 5");
  // Version 5 satisfies the 3 named in the message; here the missing Spool service is what causes
  // the refusal.
  auto spool = tev::request_status(*connection, RequestKind::ListSpooledFiles, tev::no_payload);
  ASSERT_FALSE(spool);
  EXPECT_EQ(spool.error().text(), "ListSpooledFiles needs TEV version 3; the system has version 5");
  EXPECT_EQ(host.requests().size(), before);
}

} // namespace

namespace {

TEST(IoThread, AQuietCloseIsADetailLineAndNotShownToTheUser) {
  testhost::TevHost host;
  std::vector<std::pair<int, std::string>> lines;
  std::mutex lock;
  // The I/O thread may log while the test's own thread runs, so both sides take the lock around
  // lines.
  support::install_log_sink(1, [&](std::uint8_t level, std::string_view text) {
    std::lock_guard l(lock);
    lines.emplace_back(level, std::string(text));
  });
  {
    auto started = start(host, connect_settings(host));
    ASSERT_TRUE(started);
    // Keeps the shared state reachable after the record is dropped, for the wait below.
    auto shared = started->shared();
    { auto dropped = std::move(*started); } // dropping the record pushes Close, nothing outstanding
    // The thread has to finish before the sink is reset, or its closing line could come too late
    // to be recorded.
    ASSERT_TRUE(shared->wait_finished(std::chrono::seconds(5)));
  }
  support::reset_log_sink();
  std::string closed = "tev: 127.0.0.1 port " + std::to_string(host.port()) +
                       ": connection closed by this program; 0 request(s) outstanding";
  std::lock_guard l(lock);
  // The level is compared along with the text: the same line at another level would fail.
  EXPECT_NE(std::ranges::find(lines, std::pair<int, std::string>{1, closed}), lines.end());
}

} // namespace
