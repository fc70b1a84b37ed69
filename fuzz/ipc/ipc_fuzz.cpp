// Feeds arbitrary bytes to the host protocol's decoders. The first byte picks what is decoded:
// 0 a stream of frames (length prefix, message, then the reply readers on it, the transfer
// replies' and the spooled-file read's among them), any other byte one record type. Whatever decodes must encode back to
// exactly the bytes it came
// from, and its text form must be buildable.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "ipc/message_queue.hpp"
#include "ipc/queued_message.hpp"
#include "ipc/spool_target.hpp"
#include "ipc/spooled_file.hpp"
#include "ipc/sql_value.hpp"
#include "tev-client/conn/exchange.hpp"
#include "tev-client/ifs/ifs_records.hpp"
#include "tev-client/protocol/command_outcome.hpp"
#include "tev-client/protocol/failed_reply.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/host_record_text.hpp"
#include "tev-client/protocol/sql_failure.hpp"
#include "tev-client/work/command_check.hpp"
#include "tev-client/work/compile_reply.hpp"
#include "tev-client/work/work_operations.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool same(const support::SecretBytes& a, std::span<const std::uint8_t> b) {
  return a.size() == b.size() && std::equal(b.begin(), b.end(), a.data());
}

template <class T> void round_trip(std::span<const std::uint8_t> in) {
  auto value = ipc::decode_record<T>(in);
  if (!value) {
    (void)value.error().text();
    return;
  }
  check(same(ipc::encode_record(*value), in));
  if constexpr (requires { tev::write_text(std::declval<tev::TextForm&>(), *value); }) {
    (void)tev::text_form(*value);
    (void)tev::text_form(*value, true);
  }
}

void frames(std::span<const std::uint8_t> in) {
  while (in.size() >= 4) {
    auto length = tev::frame_body_length(in.first<4>());
    if (!length) return;
    if (in.size() - 4 < *length) return;
    auto body = in.subspan(4, *length);
    auto frame = tev::decode_message(body);
    if (!frame) return;
    auto again = tev::encode_frame(*frame);
    check(again.has_value() && same(*again, in.first(4 + *length)));
    if (frame->status != tev::Status::Ok) (void)tev::failed_reply_error(tev::Frame(*frame)).text();
    (void)tev::status_only_reply(tev::Frame(*frame));
    (void)tev::command_outcome(tev::Frame(*frame));
    (void)tev::read_check_reply(tev::Frame(*frame));
    // A compile reply's findings each take at least their 20 bytes of fixed fields.
    if (auto compiled = tev::read_compile_reply(tev::Frame(*frame)))
      check(frame->payload.size() >= 20 * compiled->diagnostics.size());
    // The transfer replies: a ReadFile chunk takes exactly the 20-byte header and its data.
    if (auto chunk = tev::decode_read_reply(tev::Frame(*frame)))
      check(frame->status == tev::Status::Ok && frame->payload.size() == 20 + chunk->data.size());
    if (auto size = tev::read_reply<std::uint64_t>(tev::Frame(*frame))) check(frame->payload.size() == 8);
    // A spooled file's read: the format, the page count, the data's length and the data, whatever
    // the status was.
    if (auto read = tev::read_spool_reply(tev::Frame(*frame)))
      check(frame->status == tev::Status::Ok && frame->payload.size() == 9 + read->data.size() &&
            static_cast<std::uint8_t>(read->format) <= 2);
    in = in.subspan(4 + *length);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::span<const std::uint8_t> in(data + 1, size - 1);
  switch (data[0] % 21) {
  case 0: frames(in); break;
  case 1: round_trip<ipc::JobId>(in); break;
  case 2: round_trip<ipc::ObjectName>(in); break;
  case 3: round_trip<ipc::SpooledFileId>(in); break;
  case 4: round_trip<ipc::SpooledFile>(in); break;
  case 5: round_trip<std::vector<ipc::SpooledFile>>(in); break;
  case 6: round_trip<ipc::MessageQueue>(in); break;
  case 7: round_trip<ipc::SpoolTarget>(in); break;
  case 8: round_trip<ipc::QueuedMessage>(in); break;
  case 9: round_trip<std::vector<ipc::QueuedMessage>>(in); break;
  case 10: round_trip<ipc::SqlValue>(in); break;
  case 11: round_trip<std::vector<ipc::SqlRow>>(in); break;
  case 12: round_trip<ipc::SqlParameterRows>(in); break;
  case 13: round_trip<tev::ServerMessage>(in); break;
  case 14: round_trip<tev::SqlFailure>(in); break;
  case 15: round_trip<std::vector<tev::Service>>(in); break;
  case 16: round_trip<std::vector<ipc::SignOnMethod>>(in); break;
  case 17: round_trip<tev::Status>(in); break;
  case 18: round_trip<std::vector<std::optional<std::string>>>(in); break;
  case 19: round_trip<tev::CompileDiagnostic>(in); break;
  case 20: round_trip<std::vector<tev::CompileDiagnostic>>(in); break;
  }
  return 0;
}
