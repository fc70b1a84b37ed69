// The measures of the transfer benchmarks. Where the time of a transfer goes, from timestamps taken in one process: the program's own
// detail lines ("tev: ReadFile 12: sent" once the request is handed to its connection,
// "tev: ReadFile 12: Ok" once the reply reaches the waiting transfer), the test host's record of
// when each request had arrived and when it wrote the answer, and the start and end of each
// transfer. Counters, as means in microseconds:
//   send_us    per request: handed to the connection -> the whole request read by the host
//   host_us    per request: read by the host -> the host begins to write the answer
//   reply_us   per request: the host begins to write -> the reply is in the transfer's hands
//   client_us  per request: the reply is in the transfer's hands -> the next request is handed on
//   idle_us    per request: the part of the above in which no file data travels, the price of
//              asking for one chunk at a time (a small request's send, host and client; a large
//              request's host, reply and client)
//   outside_ms per transfer: before its first request and after its last reply (the local file's
//              creation, and its flush to disk and rename when a download completes)
//   order_us   per request: idle_us, and the time the data's own phase (a large request's send, a
//              reply) takes beyond what its bytes take at the transport's bulk rate: the pipeline
//              fills and drains for every request. With order_share, the part of the whole
//              transfer time that this price of asking for one chunk at a time takes.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "lumo-net/bulk_transfer.hpp"
#include "support/log.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/tev_host.hpp"
#include "tev-client/protocol/request_kind.hpp"

namespace bench {

// The test host of the transfer benchmarks: as the tests' host, but keeping none of the payloads
// it receives (a benchmark sends hundreds of megabytes).
inline testhost::TevModel bench_model() {
  auto model = testhost::host_model();
  model.record_payloads = false;
  return model;
}

class RequestSplit {
public:
  using Instant = std::chrono::steady_clock::time_point;

  // Takes the log slot (at detail level) until destroyed; counts requests of `kind` alone, whose
  // data travels in the request (an upload) or in the reply.
  RequestSplit(const testhost::TevHost& host, tev::RequestKind kind, bool data_in_request)
      : host_(host), kind_(kind), data_in_request_(data_in_request),
        prefix_("tev: " + std::string(tev::kind_name(kind)) + " ") {
    support::install_log_sink(support::kLogDetail, [this](std::uint8_t, std::string_view line) { note(line); });
  }
  ~RequestSplit() { support::reset_log_sink(); }
  RequestSplit(const RequestSplit&) = delete;
  RequestSplit& operator=(const RequestSplit&) = delete;

  // Forgets what was seen so far: only requests after this call count.
  void restart() {
    std::lock_guard l(lock_);
    sent_.clear();
    done_.clear();
    transfers_.clear();
    from_ = host_.received().size();
  }
  // A transfer begins and ends: the time around its requests is not theirs.
  void begin_transfer() {
    std::lock_guard l(lock_);
    transfers_.push_back({std::chrono::steady_clock::now(), {}});
  }
  void end_transfer() {
    std::lock_guard l(lock_);
    if (!transfers_.empty()) transfers_.back().second = std::chrono::steady_clock::now();
  }

  // `raw_mib_per_s`: the transport's bulk rate; `transfer_seconds` and `bytes`: the transfers'
  // time and the bytes they moved in all.
  void report(benchmark::State& state, double raw_mib_per_s, double transfer_seconds, double bytes) const {
    std::map<std::uint32_t, Instant> sent, done;
    std::vector<std::pair<Instant, Instant>> transfers;
    std::size_t from = 0;
    {
      std::lock_guard l(lock_);
      sent = sent_;
      done = done_;
      transfers = transfers_;
      from = from_;
    }
    const auto& info = tev::request_kind_info(kind_);
    struct Row {
      Instant sent, arrived, began, done;
    };
    std::vector<Row> rows;
    auto frames = host_.received();
    for (std::size_t i = from; i < frames.size(); ++i) {
      const auto& f = frames[i];
      if (f.frame.kind != tev::FrameKind::Request || f.frame.service != info.service || f.frame.opcode != info.opcode) continue;
      auto s = sent.find(f.frame.id);
      auto d = done.find(f.frame.id);
      if (s == sent.end() || d == done.end() || f.answer_began == Instant{}) continue;
      rows.push_back(Row{s->second, f.arrived, f.answer_began, d->second});
    }
    if (rows.empty()) return;
    auto us = [](Instant a, Instant b) { return std::chrono::duration<double, std::micro>(b - a).count(); };
    auto transfer_of = [&](Instant t) -> const std::pair<Instant, Instant>* {
      for (const auto& tr : transfers)
        if (t >= tr.first && (tr.second == Instant{} || t <= tr.second)) return &tr;
      return nullptr;
    };
    double send = 0, host = 0, reply = 0, client = 0, outside = 0;
    std::size_t gaps = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      send += us(rows[i].sent, rows[i].arrived);
      host += us(rows[i].arrived, rows[i].began);
      reply += us(rows[i].began, rows[i].done);
      const auto* here = transfer_of(rows[i].sent);
      const bool first = i == 0 || transfer_of(rows[i - 1].sent) != here;
      const bool last = i + 1 == rows.size() || transfer_of(rows[i + 1].sent) != here;
      if (!last) {
        client += us(rows[i].done, rows[i + 1].sent);
        ++gaps;
      }
      if (here && first) outside += us(here->first, rows[i].sent);
      if (here && last && here->second != Instant{}) outside += us(rows[i].done, here->second);
    }
    const double n = static_cast<double>(rows.size());
    const double client_mean = gaps ? client / static_cast<double>(gaps) : 0;
    const double idle = (data_in_request_ ? reply / n : send / n) + host / n + client_mean;
    const double data_phase = data_in_request_ ? send / n : reply / n;
    const double at_bulk_rate = bytes / n / (raw_mib_per_s * 1024.0 * 1024.0) * 1e6;
    const double order = idle + std::max(0.0, data_phase - at_bulk_rate);
    state.counters["send_us"] = send / n;
    state.counters["host_us"] = host / n;
    state.counters["reply_us"] = reply / n;
    state.counters["client_us"] = client_mean;
    state.counters["idle_us"] = idle;
    state.counters["order_us"] = order;
    state.counters["order_share"] = order * n / (transfer_seconds * 1e6);
    state.counters["outside_ms"] = transfers.empty() ? 0 : outside / 1000.0 / static_cast<double>(transfers.size());
    state.counters["requests"] = n;
  }

private:
  // "tev: ReadFile 12: sent" or "tev: ReadFile 12: Ok" (any status).
  void note(std::string_view line) {
    const Instant now = std::chrono::steady_clock::now();
    if (!line.starts_with(prefix_)) return;
    line.remove_prefix(prefix_.size());
    std::uint32_t id = 0;
    auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), id);
    if (ec != std::errc() || !std::string_view(end, line.data() + line.size()).starts_with(": ")) return;
    std::string_view what(end + 2, line.data() + line.size());
    std::lock_guard l(lock_);
    if (what == "sent") sent_[id] = now;
    else if (what.find(' ') == std::string_view::npos) done_[id] = now;
  }

  const testhost::TevHost& host_;
  tev::RequestKind kind_;
  bool data_in_request_;
  std::string prefix_;
  mutable std::mutex lock_;
  std::map<std::uint32_t, Instant> sent_, done_;
  std::vector<std::pair<Instant, Instant>> transfers_;
  std::size_t from_ = 0;
};

} // namespace bench

namespace bench {

// The iterations of a transfer benchmark: each one runs `prepare` (untimed), then the transfer,
// timed, which moves `bytes` of a file and says whether it succeeded; the transport's own rate is
// measured the same way (`bytes` the same way, once before and once after each transfer). The
// counters: MiB/s of the transfer, raw_MiB/s of the transport, their ratio, and the split.
template <class Prepare, class Transfer>
void measure_transfer(benchmark::State& state, RequestSplit& split, bool to_client, std::uint64_t bytes, Prepare&& prepare,
                      Transfer&& transfer) {
  constexpr double kMiB = 1024.0 * 1024.0;
  bulk::RawRate raw;
  double transfer_seconds = 0, raw_seconds = 0;
  split.restart();
  for (auto _ : state) {
    raw_seconds += raw.seconds(to_client, bytes) / 2;
    prepare();
    split.begin_transfer();
    auto start = std::chrono::steady_clock::now();
    const bool ok = transfer();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    split.end_transfer();
    if (!ok) {
      state.SkipWithError("the transfer failed");
      return;
    }
    transfer_seconds += seconds;
    state.SetIterationTime(seconds);
    raw_seconds += raw.seconds(to_client, bytes) / 2;
  }
  const double n = static_cast<double>(state.iterations());
  const double rate = n * static_cast<double>(bytes) / kMiB / transfer_seconds;
  const double raw_rate = n * static_cast<double>(bytes) / kMiB / raw_seconds;
  state.counters["MiB/s"] = rate;
  state.counters["raw_MiB/s"] = raw_rate;
  state.counters["ratio"] = rate / raw_rate;
  split.report(state, raw_rate, transfer_seconds, n * static_cast<double>(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

} // namespace bench
