// The records and pure helpers of the IFS, develop and debug operations: path handling, the
// resume offset, the write chunk size, chunk reads, the cutting of a member write into parts and
// the exact bytes of a few payloads.
#include <gtest/gtest.h>

#include "ipc/wire.hpp"
#include "support/io.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/ifs/ifs_paths.hpp"
#include "tev-client/ifs/ifs_records.hpp"
#include "tev-client/develop/library_list.hpp"
#include "tev-client/develop/member_records.hpp"

namespace {

// Encodes a record and copies the result into a plain vector, which can be compared with literal
// bytes and altered to make faulty input.
std::vector<std::uint8_t> bytes_of(const auto& value) {
  auto b = ipc::encode_record(value);
  return {b.bytes().begin(), b.bytes().end()};
}

// Trailing slashes are dropped before the last component is cut off, so /a/b/ gives /a and not
// /a/b, and /a// gives the root. A path with no parent of its own, such as a bare name, the root
// or an empty path, also gives the root.
TEST(IfsPaths, ParentPath) {
  struct Case {
    std::string_view path, parent;
  } cases[] = {{"/a/b/c", "/a/b"}, {"/a/b/", "/a"}, {"/a/b", "/a"}, {"/a", "/"}, {"file", "/"},
               {"/", "/"},         {"", "/"},       {"/a//", "/"},  {"a/b", "a"}};
  for (const auto& c : cases) EXPECT_EQ(tev::parent_path(c.path), c.parent) << c.path;
}

// Exactly one slash ends up between directory and name, whether or not the directory ends in one.
// An empty directory counts as the root, and a target in the root does not get a double slash.
TEST(IfsPaths, JoinAndLinkTargets) {
  EXPECT_EQ(tev::join_path("/d/", "x"), "/d/x");
  EXPECT_EQ(tev::join_path("/d", "x"), "/d/x");
  EXPECT_EQ(tev::join_path("", "x"), "/x");
  EXPECT_EQ(tev::link_target_path("/home/u", "data/f.txt"), "/home/u/data/f.txt");
  EXPECT_EQ(tev::link_target_path("/home/u", "/tmp/x"), "/tmp/x");
  EXPECT_EQ(tev::link_target_path("/", "x"), "/x");
}

TEST(IfsPaths, ResumeOffsetRestartsWhenTheHostFileIsLonger) {
  struct Case {
    std::uint64_t host, local, offset;
  } cases[] = {{250, 100, 0}, {100, 100, 100}, {40, 100, 40}, {0, 100, 0}, {0, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(tev::resume_offset(c.host, c.local), c.offset) << c.host << "/" << c.local;
}

// The capacity is 1 MiB less 8192 bytes for the other fields, less the path length: 1048576 - 8192
// - 10 = 1040374. It never drops below 4 in these cases. For a path of 1040385 a plain unsigned
// subtraction would wrap round to a huge number.
TEST(IfsPaths, WriteChunkCapacityKeepsEveryWriteFileFrameWithinTheLimit) {
  struct Case {
    std::size_t path, capacity;
  } cases[] = {{0, 1040384}, {10, 1040374}, {1040380, 4}, {1040385, 4}, {5000000, 4}};
  for (const auto& c : cases) EXPECT_EQ(tev::write_chunk_capacity(c.path), c.capacity) << c.path;
  // The largest chunk for a long path still frames within 1 MiB.
  tev::WriteFileRequest w{std::string(4000, 'p'), 3, 0, 1208, std::vector<std::uint8_t>(tev::write_chunk_capacity(4000)), 1208};
  auto frame = tev::encode_frame(tev::request_frame(tev::RequestKind::WriteFile, 1, ipc::encode_record(w)));
  ASSERT_TRUE(frame);
  EXPECT_LE(frame->size() - 4, tev::kMaxFrameBody);
}

TEST(IfsPaths, ReadChunk) {
  // Delivers one byte and then fails, so a request for more than one byte meets the error with
  // part of the chunk already read.
  struct FailingSource final : support::ByteSource {
    int calls = 0;
    std::expected<std::size_t, support::IoError> read(char* data, std::size_t size) override {
      if (calls++ == 0) {
        data[0] = 'x';
        return std::min<std::size_t>(size, 1);
      }
      return std::unexpected(support::IoError{support::IoError::Kind::Os, "disk gone"});
    }
  };
  // The buffer starts with a marker byte to show that read_chunk appends and leaves earlier
  // content alone. The value returned counts the bytes added by that call: 0, 4 and then 2, where
  // a count below the 10 asked for means the input has ended.
  std::vector<std::uint8_t> buffer{'>'};
  support::MemorySource source("abcdef", 2);
  EXPECT_EQ(tev::read_chunk(source, buffer, 0).value(), 0u);
  EXPECT_EQ(tev::read_chunk(source, buffer, 4).value(), 4u);
  EXPECT_EQ(tev::read_chunk(source, buffer, 10).value(), 2u); // the end of input
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), ">abcdef");

  FailingSource failing;
  auto failed = tev::read_chunk(failing, buffer, 8);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().text(), "read failed: disk gone");
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), ">abcdefx"); // the byte read before the failure
}

TEST(IfsRecords, ListDirectoryPayloadAndEntryTails) {
  support::SecretBytes payload;
  ipc::Writer w(payload);
  w.text("/home");
  w.text("*");
  w.u32(0);
  w.u32(500);
  // Each text is a u32 length and its bytes, and numbers go least significant byte first, so the
  // page size of 500 (0x01F4) appears as F4 01 00 00.
  std::vector<std::uint8_t> expect{5, 0, 0, 0, '/', 'h', 'o', 'm', 'e', 1, 0, 0, 0, '*', 0, 0, 0, 0, 0xF4, 1, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(payload.bytes().begin(), payload.bytes().end()), expect);

  tev::IfsEntry file{"f", ipc::EntryKind::File, 3, 7, "U", 1208, std::nullopt};
  // The optional link target comes last in an entry. Without one the entry ends in a single 0
  // byte. With one it ends in the tag 1, the u32 length and the text, which is 7 bytes for "ab".
  EXPECT_EQ(bytes_of(file).back(), 0);
  tev::IfsEntry link{"l", ipc::EntryKind::Symlink, 0, 7, "U", 1208, "ab"};
  auto tail = bytes_of(link);
  EXPECT_EQ(std::vector<std::uint8_t>(tail.end() - 7, tail.end()), (std::vector<std::uint8_t>{1, 2, 0, 0, 0, 'a', 'b'}));

  auto stat = bytes_of(tev::StatReply{file, 99});
  // A StatReply starts with a complete entry and continues with the change value. The entry's
  // bytes alone are therefore a truncated StatReply, and one byte more than the full record is a
  // trailing byte.
  auto entry_only = bytes_of(file);
  EXPECT_EQ(ipc::decode_record<tev::StatReply>(entry_only).error().kind, ipc::WireError::Kind::Truncated);
  stat.push_back(0);
  EXPECT_EQ(ipc::decode_record<tev::StatReply>(stat).error(), ipc::WireError::trailing_bytes(1));
  auto bad_kind = entry_only;
  bad_kind[4 + 1] = 4; // the EntryKind byte after the one-byte name
  EXPECT_EQ(ipc::decode_record<tev::IfsEntry>(bad_kind).error().text(), "unknown tag 4 for EntryKind");
}

TEST(MemberParts, CuttingKeepsEachFrameWithinTheLimit) {
  tev::MemberName m{"DEVLIB", "QRPGLESRC", "BIG"};
  tev::WriteOptions o;
  // Measures the fixed cost of a part by encoding one without lines. The 4 bytes taken off are the
  // frame's length prefix, which is outside the body limit.
  auto head_size = [&] {
    auto parts = tev::cut_member_parts(m, {}, o);
    auto f = tev::encode_frame(tev::request_frame(tev::RequestKind::WriteMember, 1, ipc::encode_record(parts->front())));
    return f->size() - 4;
  }();
  auto frame_size = [](const tev::WriteMemberPart& p) {
    return tev::encode_frame(tev::request_frame(tev::RequestKind::WriteMember, 1, ipc::encode_record(p)))->size() - 4;
  };
  // Makes a source line that takes exactly the given number of bytes when encoded: 12 for its
  // fixed fields and the rest as text. The argument must be at least 12, or the unsigned
  // subtraction wraps.
  auto line = [](std::size_t encoded) { return tev::SourceLine{1, 0, std::string(encoded - 12, 'x')}; };

  // A member with no lines still gives one part, marked both first and last, so the write has a
  // message to send.
  auto none = tev::cut_member_parts(m, {}, o).value();
  ASSERT_EQ(none.size(), 1u);
  EXPECT_TRUE(none[0].first && none[0].last);
  EXPECT_TRUE(none[0].lines.empty());

  const std::size_t room = tev::kMaxFrameBody - head_size;
  // Taking the second half as room - room / 2 makes the two lines add up to the room even when it
  // is odd. A body of exactly the limit is accepted as one part.
  auto exact = tev::cut_member_parts(m, {line(room / 2), line(room - room / 2)}, o).value();
  ASSERT_EQ(exact.size(), 1u);
  EXPECT_EQ(frame_size(exact[0]), tev::kMaxFrameBody);

  // One byte more moves the whole second line into a new part, as a line is not split. Each part
  // repeats the member name, and only the outer ones carry the first and last marks.
  auto over = tev::cut_member_parts(m, {line(room / 2), line(room - room / 2 + 1)}, o).value();
  ASSERT_EQ(over.size(), 2u);
  EXPECT_TRUE(over[0].first && !over[0].last);
  EXPECT_TRUE(!over[1].first && over[1].last);
  EXPECT_EQ(over[1].lines.size(), 1u);
  EXPECT_EQ(over[1].member, m);

  // A line as large as the whole body limit has no place beside the head in a part. It is refused
  // with the size it would need, because cutting it would change the source.
  auto huge = tev::cut_member_parts(m, {tev::SourceLine{1, 0, std::string(tev::kMaxFrameBody, 'x')}}, o);
  ASSERT_FALSE(huge);
  auto* big = huge.error().get<tev::HostError::RequestTooLarge>();
  ASSERT_TRUE(big);
  EXPECT_GT(big->size, tev::kMaxFrameBody);
}

TEST(LibraryList, PayloadsAndNames) {
  EXPECT_EQ(bytes_of(tev::LibraryListUpdate{}), (std::vector<std::uint8_t>{0, 0, 0, 0, 0}));
  struct Case {
    std::string_view given, sent;
  } cases[] = {{"  devlib ", "DEVLIB"}, {"QGPL", "QGPL"}, {"\tmy_lib\n", "MY_LIB"}, {"bibliothèque", "BIBLIOTHèQUE"}};
  // Spaces, tabs and line ends around the name are removed and ASCII letters are raised. The è
  // stays as it is, so the conversion does not touch bytes outside ASCII.
  for (const auto& c : cases) EXPECT_EQ(tev::prepare_library_name(c.given), c.sent) << c.given;
  std::vector<std::uint8_t> bad{2, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(ipc::decode_record<tev::HostLibraryList>(bad).error().text(), "unknown tag 2 for Option");
  // Nine zero bytes form a complete HostLibraryList, so the tenth is reported as left over.
  std::vector<std::uint8_t> extra{0, 0, 0, 0, 0, 0, 0, 0, 0, 7};
  EXPECT_EQ(ipc::decode_record<tev::HostLibraryList>(extra).error().text(), "1 byte(s) after the message");
}

} // namespace
