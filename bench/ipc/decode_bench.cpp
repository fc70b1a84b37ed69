// Decoding a 1 MiB reply frame of many records: the message header, then the payload's list.
// Reported as bytes per second of frame body.
#include <benchmark/benchmark.h>

#include "ipc/queued_message.hpp"
#include "ipc/spooled_file.hpp"
#include "ipc/sql_value.hpp"
#include "tev-client/protocol/frame.hpp"

namespace {

// A reply body as close to the 1 MiB frame limit as whole records allow.
template <class T, class Make> support::SecretBytes reply_body(Make make) {
  std::vector<T> items;
  // The records' own encodings can take at most kMaxFrameBody - 21 bytes, since size starts at 4
  // and the limit test adds 17 more.
  std::size_t size = 4;
  for (std::size_t i = 0;; ++i) {
    T item = make(i);
    std::size_t n = ipc::encode_record(item).size();
    // The loop's only exit, so make must give records that encode to at least one byte. Testing
    // before the push leaves out the record that would cross the limit.
    if (17 + size + n > tev::kMaxFrameBody) break;
    size += n;
    items.push_back(std::move(item));
  }
  tev::Frame f;
  f.kind = tev::FrameKind::Reply;
  f.id = 1;
  f.payload = ipc::encode_record(items);
  support::SecretBytes body;
  ipc::Writer w(body);
  ipc::encode(w, f);
  return body;
}

template <class T> void decode_reply(benchmark::State& state, const support::SecretBytes& body) {
  std::size_t records = 0;
  for (auto _ : state) {
    auto frame = tev::decode_message(body.bytes());
    auto items = ipc::decode_record<std::vector<T>>(frame->payload.bytes());
    // Overwritten on each pass, so the counter gives the records of one frame, not a running
    // total.
    records = items->size();
    benchmark::DoNotOptimize(items);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(body.size()));
  state.counters["records"] = double(records);
  state.counters["body_bytes"] = double(body.size());
}

void BM_DecodeSpooledFilePage(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count; the body is then built once.
  static const auto body = reply_body<ipc::SpooledFile>([](std::size_t i) {
    // The number text stays six digits long: i = 0 gives 100000, i = 899999 gives 999999, and i =
    // 900000 starts again at 100000.
    return ipc::SpooledFile{{{"QPADEV0001", "DEVUSER", std::to_string(100000 + i % 900000)}, "QSYSPRT", std::uint32_t(i)},
                            ipc::SpoolStatus::Ready, {"QUSRSYS", "PRT01"}, "DEVUSER", "COMPILE", "*STD",
                            ipc::DeviceType::Scs, 12, 1, 40960, 1700000000000};
  });
  decode_reply<ipc::SpooledFile>(state, body);
}
BENCHMARK(BM_DecodeSpooledFilePage);

void BM_DecodeMessagePage(benchmark::State& state) {
  static const auto body = reply_body<ipc::QueuedMessage>([](std::size_t i) {
    // The first field ends with the two low bytes of i, high byte first: i = 300 gives 1 and 44.
    return ipc::QueuedMessage{{0, 0, std::uint8_t(i >> 8), std::uint8_t(i)}, "CPF9898", ipc::MessageType::Escape, 40,
                              "Job " + std::to_string(i) + " ended abnormally.", "The job ended; see its job log.",
                              1700000000000, "QSYS", {"QBATCH", "QSYS", "123456"}, false, std::nullopt, std::nullopt};
  });
  decode_reply<ipc::QueuedMessage>(state, body);
}
BENCHMARK(BM_DecodeMessagePage);

void BM_DecodeSqlRows(benchmark::State& state) {
  using V = ipc::SqlValue;
  static const auto body = reply_body<ipc::SqlRow>([](std::size_t i) {
    // Only the first two values depend on i.
    return ipc::SqlRow{V{V::Integer{std::int64_t(i)}}, V{V::Text{2, "CUSTOMER NAME " + std::to_string(i)}},
                       V{V::Text{3, "Main Street 1"}}, V{V::Timestamp{1700000000000, 0}}, V{V::Null{}},
                       V{V::Boolean{true}}, V{V::Date{1700000000000}}};
  });
  decode_reply<ipc::SqlRow>(state, body);
}
BENCHMARK(BM_DecodeSqlRows);

} // namespace
