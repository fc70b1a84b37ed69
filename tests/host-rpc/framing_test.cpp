/*
 * Checks the reading of frames, which are header lines, an empty line and a body of Content-Length
 * bytes. A helper sends the input through a small buffered reader and collects bodies until the
 * input ends or a frame is refused. The cases then compare the bodies, the error text or both. The
 * last test turns to the header written in front of outgoing frames.
 */
#include <gtest/gtest.h>

#include "host-rpc/framing.hpp"

namespace {

struct Outcome {
  std::vector<std::string> bodies;
  std::string error; // empty: clean end of input
};

// Reads frames until end of input or the first error; chunk sizes stress the buffer edges.
Outcome read_all(const std::string& input, std::size_t chunk = 1 << 20) {
  support::MemorySource source(input, chunk);
  // The shortest canonical header line here, with its CR LF, has 19 bytes, more than the 16 given
  // to the reader, so lines have to be put together across its buffer.
  support::BufferedReader reader(source, 16);
  Outcome o;
  for (;;) {
    auto f = rpc::read_frame(reader);
    // Two levels are told apart in this order: no result is an error, a result without a frame is
    // the clean end, and otherwise there is a body.
    if (!f) {
      o.error = f.error().text;
      return o;
    }
    if (!*f) return o;
    o.bodies.push_back(**f);
  }
}

TEST(Framing, AcceptedHeaderForms) {
  struct Case {
    const char* name;
    std::string input;
    std::string body;
  } cases[] = {
      {"canonical", "Content-Length: 2\r\n\r\n{}", "{}"},
      {"any letter case", "content-LENGTH: 2\r\n\r\n{}", "{}"},
      {"blanks around name and value", "  Content-Length  :   2  \r\n\r\n{}", "{}"},
      {"leading plus", "Content-Length: +2\r\n\r\n{}", "{}"},
      {"bare line feeds", "Content-Length: 2\n\n{}", "{}"},
      {"other headers ignored", "Content-Type: x\r\nContent-Length: 2\r\nX: y\r\n\r\n{}", "{}"},
      {"later length wins", "Content-Length: 9\r\nContent-Length: 2\r\n\r\n{}", "{}"},
      {"zero length", "Content-Length: 0\r\n\r\n", ""},
      {"several CR before LF", "Content-Length: 2\r\r\n\r\n{}", "{}"},
  };
  for (const auto& c : cases) {
    // With one or three bytes at a time, CR LF pairs and the body are split at different places;
    // the outcome must not depend on it.
    for (std::size_t chunk : {std::size_t(1), std::size_t(3), std::size_t(1 << 20)}) {
      Outcome o = read_all(c.input, chunk);
      EXPECT_EQ(o.error, "") << c.name;
      ASSERT_EQ(o.bodies.size(), 1u) << c.name;
      EXPECT_EQ(o.bodies[0], c.body) << c.name;
    }
  }
}

TEST(Framing, FrameErrors) {
  // A length of 67108865 is one over the limit and is refused from the header alone, as no body
  // follows. The number of twenty nines does not fit 64 bits, so it counts as malformed and not as
  // too large.
  struct Case {
    std::string input;
    std::string error;
  } cases[] = {
      {"Content-Length: 2\r\n", "stream ended inside a frame header"},
      {"Content-Length: 2", "stream ended inside a frame header"},
      {"Content-Type: x\r\n\r\n{}", "frame has no Content-Length"},
      {"\r\n", "frame has no Content-Length"},
      {"Content-Length 2\r\n\r\n", "malformed header line: Content-Length 2"},
      {"Content-Length: -2\r\n\r\n", "bad Content-Length: -2"},
      {"Content-Length: \r\n\r\n", "bad Content-Length: "},
      {"Content-Length: +\r\n\r\n", "bad Content-Length: +"},
      {"Content-Length: 1x\r\n\r\n", "bad Content-Length: 1x"},
      {"Content-Length: 99999999999999999999\r\n\r\n", "bad Content-Length: 99999999999999999999"},
      {"Content-Length: 67108865\r\n\r\n", "frame of 67108865 bytes exceeds 67108864"},
      {"Content-Length: 5\r\n\r\n{}", "failed to fill whole buffer"},
      {"X: \xff\r\n\r\n", "stream did not contain valid UTF-8"},
      {std::string(70000, 'a'), "header line longer than 65536 bytes"},
  };
  // The label is cut to 40 characters because one input has 70000.
  for (const auto& c : cases) EXPECT_EQ(read_all(c.input).error, c.error) << c.input.substr(0, 40);
}

TEST(Framing, TheLimitItselfIsAccepted) {
  std::string input = "Content-Length: 67108864\r\n\r\n" + std::string(67108864, ' ');
  Outcome o = read_all(input);
  EXPECT_EQ(o.error, "");
  ASSERT_EQ(o.bodies.size(), 1u);
  EXPECT_EQ(o.bodies[0].size(), 67108864u);
}

TEST(Framing, EndOfInputBetweenFramesIsClean) {
  // Nothing separates the first body from the next header; only the length of 1 marks where "a"
  // ends.
  Outcome o = read_all("Content-Length: 1\r\n\r\naContent-Length: 1\r\n\r\nb");
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.bodies, (std::vector<std::string>{"a", "b"}));
}

TEST(Framing, HeaderOfAnOutgoingFrameCountsBytes) {
  EXPECT_EQ(rpc::frame_header(57), "Content-Length: 57\r\n\r\n");
  // The name, colon and blank take 16 bytes, the digits 2 and the two CR LF pairs 4.
  EXPECT_EQ(rpc::frame_header(57).size(), 22u);
}

} // namespace
