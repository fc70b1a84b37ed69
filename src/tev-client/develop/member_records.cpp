/*
 * Cuts a member's records into WriteMember payloads that each fit in a frame, and encodes and
 * decodes the member records. The cutting works from computed sizes and does not encode the
 * records, so line_size has to agree with the encoding of SourceLine further down.
 */
#include "tev-client/develop/member_records.hpp"

#include "tev-client/protocol/frame.hpp"

namespace tev {

namespace {

// Four bytes each for seq, date and the text's length, then the text itself: "ABC" takes 15. A
// field added to SourceLine's encoding must be added here, or parts could outgrow the frame.
std::size_t line_size(const SourceLine& line) {
  return 4 + 4 + 4 + line.text.size();
}

} // namespace

std::expected<std::vector<WriteMemberPart>, HostError> cut_member_parts(const MemberName& member,
                                                                        const std::vector<SourceLine>& lines,
                                                                        const WriteOptions& options) {
  WriteMemberPart empty{member, {}, options, false, false};
  // The head: the whole message of a part without records, as it would be framed.
  auto framed = encode_frame(request_frame(RequestKind::WriteMember, 0, ipc::encode_record(empty)));
  // Fails when the member and options cannot be framed even without records.
  if (!framed) return std::unexpected(HostError::from_encoding(framed.error()));
  // The limit applies to the message without its 4-byte length prefix.
  const std::size_t head = framed->size() - 4;
  std::vector<WriteMemberPart> parts;
  parts.push_back(empty);
  std::size_t size = head;
  for (const auto& line : lines) {
    const std::size_t n = line_size(line);
    // Checked against an empty part, since a new part would not help such a record. The parts cut
    // so far are dropped.
    if (head + n > kMaxFrameBody) return std::unexpected(HostError::RequestTooLarge{head + n});
    // A part may fill the limit exactly. With a head of 100 and a size of 1,048,570, a 15-byte
    // record would reach 1,048,585, so it opens a new part whose size becomes 115.
    if (size + n > kMaxFrameBody) {
      parts.push_back(empty);
      size = head;
    }
    parts.back().lines.push_back(line);
    size += n;
  }
  // Set after the loop, when the last part is known; a single part gets both marks.
  parts.front().first = true;
  parts.back().last = true;
  return parts;
}

} // namespace tev

namespace ipc {

void Wire<tev::MemberName>::encode(Writer& w, const tev::MemberName& v) {
  w.text(v.library);
  w.text(v.file);
  w.text(v.member);
}

tev::MemberName Wire<tev::MemberName>::decode(Reader& r) {
  tev::MemberName v;
  v.library = r.text();
  v.file = r.text();
  v.member = r.text();
  return v;
}

// Any change to these fields or widths also changes what line_size must return.
void Wire<tev::SourceLine>::encode(Writer& w, const tev::SourceLine& v) {
  w.u32(v.seq);
  w.u32(v.date);
  w.text(v.text);
}

tev::SourceLine Wire<tev::SourceLine>::decode(Reader& r) {
  tev::SourceLine v;
  v.seq = r.u32();
  v.date = r.u32();
  v.text = r.text();
  return v;
}

void Wire<tev::MemberContent>::encode(Writer& w, const tev::MemberContent& v) {
  w.text(v.type);
  w.text(v.text);
  w.u16(v.width);
  w.u16(v.ccsid);
  ipc::encode(w, v.lines);
}

tev::MemberContent Wire<tev::MemberContent>::decode(Reader& r) {
  tev::MemberContent v;
  v.type = r.text();
  v.text = r.text();
  v.width = r.u16();
  v.ccsid = r.u16();
  v.lines = ipc::decode<std::vector<tev::SourceLine>>(r);
  return v;
}

void Wire<tev::WriteOptions>::encode(Writer& w, const tev::WriteOptions& v) {
  w.boolean(v.renumber);
  ipc::encode(w, v.first);
  ipc::encode(w, v.second);
}

tev::WriteOptions Wire<tev::WriteOptions>::decode(Reader& r) {
  tev::WriteOptions v;
  v.renumber = r.boolean();
  v.first = ipc::decode<std::optional<std::string>>(r);
  v.second = ipc::decode<std::optional<std::string>>(r);
  return v;
}

void Wire<tev::WriteMemberPart>::encode(Writer& w, const tev::WriteMemberPart& v) {
  ipc::encode(w, v.member);
  ipc::encode(w, v.lines);
  ipc::encode(w, v.options);
  w.boolean(v.first);
  w.boolean(v.last);
}

tev::WriteMemberPart Wire<tev::WriteMemberPart>::decode(Reader& r) {
  tev::WriteMemberPart v;
  v.member = ipc::decode<tev::MemberName>(r);
  v.lines = ipc::decode<std::vector<tev::SourceLine>>(r);
  v.options = ipc::decode<tev::WriteOptions>(r);
  v.first = r.boolean();
  v.last = r.boolean();
  return v;
}

} // namespace ipc
