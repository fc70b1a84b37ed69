// Source members on the wire: the member's address, its records, what reading one gives, the
// options of writing one, and the parts a write is cut into so that every WriteMember frame
// stays within the 1 MiB limit.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "ipc/wire.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace tev {

// The address of a source member; wire order library, file, member.
struct MemberName {
  std::string library;
  std::string file;
  std::string member;
  friend bool operator==(const MemberName&, const MemberName&) = default;
};

// One record of a source member; wire order seq, date, text.
struct SourceLine {
  std::uint32_t seq = 0;  // the sequence number as the host gives it
  std::uint32_t date = 0; // the change date as the host gives it
  std::string text;
  friend bool operator==(const SourceLine&, const SourceLine&) = default;
};

// What reading a member gives; fields in wire order.
struct MemberContent {
  std::string type; // the source type
  std::string text; // the member's descriptive text
  std::uint16_t width = 0;
  std::uint16_t ccsid = 0;
  std::vector<SourceLine> lines;
  friend bool operator==(const MemberContent&, const MemberContent&) = default;
};

// The options of writing a member. The two texts are the host's; every caller here sends them
// absent.
struct WriteOptions {
  bool renumber = false;
  std::optional<std::string> first;
  std::optional<std::string> second;
  friend bool operator==(const WriteOptions&, const WriteOptions&) = default;
};

// The payload of one WriteMember request; fields in wire order. Every part repeats the member
// and the options; `first` and `last` mark where the write begins and ends.
struct WriteMemberPart {
  MemberName member;
  std::vector<SourceLine> lines;
  WriteOptions options;
  bool first = false;
  bool last = false;
  friend bool operator==(const WriteMemberPart&, const WriteMemberPart&) = default;
};

// Cuts the records into consecutive parts whose WriteMember frames (the message without its
// 4-byte length prefix) are at most 1,048,576 bytes; a write without records is one empty part.
// A record that would not fit even in a part of its own gives RequestTooLarge with the size of
// that part.
std::expected<std::vector<WriteMemberPart>, HostError> cut_member_parts(const MemberName& member,
                                                                        const std::vector<SourceLine>& lines,
                                                                        const WriteOptions& options);

} // namespace tev

template <> struct ipc::Wire<tev::MemberName> {
  static void encode(Writer& w, const tev::MemberName& v);
  static tev::MemberName decode(Reader& r);
};
template <> struct ipc::Wire<tev::SourceLine> {
  static void encode(Writer& w, const tev::SourceLine& v);
  static tev::SourceLine decode(Reader& r);
};
template <> struct ipc::Wire<tev::MemberContent> {
  static void encode(Writer& w, const tev::MemberContent& v);
  static tev::MemberContent decode(Reader& r);
};
template <> struct ipc::Wire<tev::WriteOptions> {
  static void encode(Writer& w, const tev::WriteOptions& v);
  static tev::WriteOptions decode(Reader& r);
};
template <> struct ipc::Wire<tev::WriteMemberPart> {
  static void encode(Writer& w, const tev::WriteMemberPart& v);
  static tev::WriteMemberPart decode(Reader& r);
};
