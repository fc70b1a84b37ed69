/*
 * Checks how a method name leads to its handler and how the answer gets back. A returning
 * handler's result, or the error for an unknown name, comes back from dispatch() for the caller to
 * write. A responding handler leaves that result empty and answers through its Responder, which
 * writes a frame to the outbound sink. The fixture captures the sink's bytes, so a test can tell
 * which of the two ways was taken.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "host-rpc/method_table.hpp"

namespace {

using json::Value;

struct Fixture {
  std::shared_ptr<support::StringSink> raw = std::make_shared<support::StringSink>();
  rpc::DispatchContext context;
  Fixture() {
    // Outbound takes ownership of its sink, so it gets this forwarder, while the fixture keeps its
    // own share of the string sink to read from.
    struct Forward : support::ByteSink {
      std::shared_ptr<support::StringSink> to;
      std::expected<void, support::IoError> write_all(std::string_view b) override { return to->write_all(b); }
      std::expected<void, support::IoError> flush() override { return {}; }
    };
    auto f = std::make_unique<Forward>();
    f->to = raw;
    context.outbound = std::make_shared<rpc::Outbound>(std::move(f));
  }
  rpc::Responder reply(Value id) { return rpc::Responder::reply(std::move(id), context.outbound); }
};

TEST(Dispatch, UnknownNamesAreCaseSensitive) {
  Fixture fx;
  rpc::MethodTable table;
  table.add("host.ping", rpc::ReturningHandler([](Value, rpc::DispatchContext&) -> rpc::HandlerResult { return Value("pong"); }));
  auto r = rpc::dispatch(table, "Host.Ping", Value(), fx.context, fx.reply(Value(1)));
  ASSERT_TRUE(r);
  // The outer level says that there is an answer for the caller, the inner one whether it is a
  // value or an error.
  ASSERT_FALSE(*r);
  EXPECT_EQ(r->error(), (rpc::RpcError{-32601, "method not found: Host.Ping", {}}));
  auto ok = rpc::dispatch(table, "host.ping", Value(), fx.context, fx.reply(Value(1)));
  EXPECT_EQ(**ok, Value("pong"));
  EXPECT_TRUE(fx.raw->out.empty()); // returning handlers are written by the caller
}

TEST(Dispatch, AFailingReturningHandlerAnswersInternalErrorAndTheTableStaysUsable) {
  Fixture fx;
  rpc::MethodTable table;
  table.add("boom", rpc::ReturningHandler([](Value, rpc::DispatchContext&) -> rpc::HandlerResult { throw std::logic_error("x"); }));
  auto r = rpc::dispatch(table, "boom", Value(), fx.context, fx.reply(Value(1)));
  // The exception's own text "x" does not reach the answer; only the method name does.
  EXPECT_EQ(r->error(), (rpc::RpcError{-32603, "handler for boom panicked", {}}));
  r = rpc::dispatch(table, "boom", Value(), fx.context, fx.reply(Value(2)));
  EXPECT_EQ(r->error().code, -32603);
}

TEST(Dispatch, RespondingHandlersAnswerThroughTheResponderOnce) {
  Fixture fx;
  rpc::MethodTable table;
  table.add("later", rpc::RespondingHandler([](Value p, rpc::DispatchContext&, rpc::Responder r) {
              r.respond(p);
              r.respond(Value("second")); // spent: discarded
            }));
  table.add("fails", rpc::RespondingHandler([](Value, rpc::DispatchContext&, rpc::Responder) { throw std::runtime_error("x"); }));
  EXPECT_FALSE(rpc::dispatch(table, "later", Value::array({1}), fx.context, fx.reply(Value("q"))));
  EXPECT_FALSE(rpc::dispatch(table, "fails", Value(), fx.context, fx.reply(Value(3))));
  // Only the frame for "q" is there, with a body of 39 bytes. The second respond() and the
  // throwing handler called with id 3 have written nothing.
  EXPECT_EQ(fx.raw->out, "Content-Length: 39\r\n\r\n{\"id\":\"q\",\"jsonrpc\":\"2.0\",\"result\":[1]}");
}

TEST(Dispatch, RegisteringANameTwiceIsABrokenStartUp) {
  rpc::MethodTable table;
  auto h = rpc::ReturningHandler([](Value, rpc::DispatchContext&) -> rpc::HandlerResult { return Value(); });
  table.add("a", h);
  try {
    table.add("a", h);
    // Reached only if the second add() does not throw.
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "method registered twice: a");
  }
}

TEST(Responder, SilentAndChannelStates) {
  Fixture fx;
  rpc::Responder::silent().respond(Value(1));
  EXPECT_TRUE(fx.raw->out.empty());

  auto [tx, rx] = support::channel<rpc::HandlerResult>();
  auto r = rpc::Responder::to_channel(tx);
  r.respond(Value(5));
  EXPECT_TRUE(r.spent());
  EXPECT_EQ(**rx.recv(), Value(5));

  // The block below moves the receiver into a local that is destroyed at once, so this responder
  // answers into a channel without a receiver. It counts as spent all the same.
  auto orphan = rpc::Responder::to_channel(tx);
  { auto gone = std::move(rx); }
  orphan.respond(Value(6)); // receiver gone: discarded without a report
  EXPECT_TRUE(orphan.spent());
}

} // namespace
