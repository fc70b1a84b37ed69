/*
 * Checks the messages built for sending and the writer that frames them onto a sink. The writer
 * owns its sink, so tests keep a shared string or a raw pointer to look at the bytes or change the
 * sink's behaviour later. A write that fails or throws must close the writer for good. The last
 * test lets several threads write at once and reads the frames back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "host-rpc/message.hpp"
#include "host-rpc/outbound.hpp"

namespace {

using json::Value;

// Shares what was written, and can be told to fail a given write call or to throw.
struct ScriptedSink : support::ByteSink {
  std::shared_ptr<std::string> out = std::make_shared<std::string>();
  // The count of writes starts at zero, so -1 matches no call.
  int fail_at_write = -1; // zero-based write_all call that fails
  bool throw_on_write = false;
  int writes = 0;
  std::expected<void, support::IoError> write_all(std::string_view b) override {
    // Throwing comes before counting and appending, so a call that throws leaves both the count
    // and the output as they were. A call that fails is counted but appends nothing.
    if (throw_on_write) throw std::runtime_error("sink broke");
    if (writes++ == fail_at_write) return std::unexpected(support::IoError{support::IoError::Kind::Os, "Broken pipe (os error 32)"});
    out->append(b);
    return {};
  }
  std::expected<void, support::IoError> flush() override { return {}; }
};

TEST(Builders, MemberOrderAndOptionalMembers) {
  // Members come out in alphabetical order, which puts error before id. A null result is written,
  // but null params and empty error data are left out; params that are an empty object stay.
  struct Case {
    Value message;
    const char* text;
  } cases[] = {
      {rpc::success_response(Value(1), Value("ok")), R"({"id":1,"jsonrpc":"2.0","result":"ok"})"},
      {rpc::success_response(Value("a"), Value()), R"({"id":"a","jsonrpc":"2.0","result":null})"},
      {rpc::error_response(Value(), rpc::RpcError{-32601, "m", {}}), R"({"error":{"code":-32601,"message":"m"},"id":null,"jsonrpc":"2.0"})"},
      {rpc::error_response(Value(2), rpc::RpcError{-1, "m", Value::object({{"k", 1}})}), R"({"error":{"code":-1,"data":{"k":1},"message":"m"},"id":2,"jsonrpc":"2.0"})"},
      {rpc::notification("host.log", Value()), R"({"jsonrpc":"2.0","method":"host.log"})"},
      {rpc::notification("x", Value::object()), R"({"jsonrpc":"2.0","method":"x","params":{}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(json::write(c.message), c.text);
}

TEST(Outbound, FramesCountUtf8Bytes) {
  auto sink = std::make_unique<ScriptedSink>();
  auto out = sink->out;
  rpc::Outbound ob(std::move(sink));
  ASSERT_TRUE(ob.write_message(Value::object({{"a", "é"}}))); // 9 characters, 10 bytes
  EXPECT_EQ(*out, "Content-Length: 10\r\n\r\n{\"a\":\"é\"}");
}

TEST(Outbound, AFailedWriteBreaksTheWriterSoNoFrameFollowsATornOne) {
  auto sink = std::make_unique<ScriptedSink>();
  sink->fail_at_write = 1; // the body of the first message
  auto out = sink->out;
  rpc::Outbound ob(std::move(sink));
  auto first = ob.write_message(Value(1));
  ASSERT_FALSE(first);
  EXPECT_EQ(first.error().text, "Broken pipe (os error 32)");
  // The first write call carried the header, so the output now ends in a header without its body.
  // A reader would take the bytes of any later frame for that body.
  std::string torn = *out;
  auto second = ob.write_message(Value(2));
  ASSERT_FALSE(second);
  EXPECT_EQ(*out, torn);
  // The sink fails only at call 1 and would accept further calls, so this error must come from the
  // writer, which repeats the first one.
  EXPECT_EQ(second.error().text, "Broken pipe (os error 32)");
}

TEST(Outbound, AWriterThatFailedWhileLockedIsPoisoned) {
  auto sink = std::make_unique<ScriptedSink>();
  // Stays valid as long as ob lives, since ob owns the sink.
  ScriptedSink* raw = sink.get();
  rpc::Outbound ob(std::move(sink));
  raw->throw_on_write = true;
  EXPECT_THROW((void)ob.write_message(Value(1)), std::runtime_error);
  // The sink works again from here on, so the refusal below shows that the writer itself remembers
  // the exception.
  raw->throw_on_write = false;
  auto r = ob.write_message(Value(2));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text, "outbound writer poisoned");
  EXPECT_TRUE(raw->out->empty());
}

TEST(Outbound, ConcurrentWritersProduceWholeFrames) {
  auto sink = std::make_unique<ScriptedSink>();
  auto out = sink->out;
  auto ob = std::make_shared<rpc::Outbound>(std::move(sink));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([ob, t] {
      // Each thread has its own letter and length, 100, 137, 174 or 211 characters, so mixed
      // frames show up as a wrong length or as broken JSON. Results are dropped here because the
      // count at the end reveals a lost frame.
      for (int i = 0; i < 200; ++i) (void)ob->write_message(Value(std::string(100 + t * 37, static_cast<char>('a' + t))));
    });
  for (auto& t : threads) t.join();
  support::MemorySource src(*out);
  support::BufferedReader reader(src);
  int frames = 0;
  std::string line;
  for (;;) {
    line.clear();
    auto n = reader.read_line(line, 1000);
    // A read error ends the loop just as the end of input does; the frame count below then comes
    // out short.
    if (!n || *n == 0) break;
    // Skips the 16 characters of "Content-Length: "; stoul stops at the carriage return.
    std::size_t len = std::stoul(line.substr(16));
    line.clear();
    ASSERT_TRUE(reader.read_line(line, 1000));
    ASSERT_EQ(line, "\r\n");
    std::string body;
    ASSERT_TRUE(reader.read_exact(body, len));
    ASSERT_TRUE(json::parse(body)) << body;
    ++frames;
  }
  EXPECT_EQ(frames, 800);
}

} // namespace
