// Where the time of each request of a transfer goes, from timestamps taken in one process: the
// program's own detail lines ("tev: ReadFile 12: sent" once the request is handed to its
// connection, "tev: ReadFile 12: Ok" once the reply reaches the waiting transfer) and the test
// host's record of when each request had arrived and when it wrote the answer. Per request:
//   send   handed to the connection -> the whole request read by the host
//   host   read by the host -> the host begins to write the answer
//   reply  the host begins to write -> the reply is in the transfer's hands
//   client the reply is in the transfer's hands -> the next request is handed to the connection
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <charconv>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "support/log.hpp"
#include "testhost/tev_host.hpp"
#include "tev-client/protocol/request_kind.hpp"

namespace bench {

class RequestSplit {
public:
  using Instant = std::chrono::steady_clock::time_point;

  // Takes the log slot (at detail level) until destroyed; counts requests of `kind` alone.
  RequestSplit(const testhost::TevHost& host, tev::RequestKind kind)
      : host_(host), kind_(kind), prefix_("tev: " + std::string(tev::kind_name(kind)) + " ") {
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
    starts_.clear();
    from_ = host_.received().size();
  }
  // A new transfer begins: the time before its first request is not the client's time.
  void next_transfer() {
    std::lock_guard l(lock_);
    starts_.push_back(std::chrono::steady_clock::now());
  }

  // The mean of each part in microseconds, as benchmark counters (send_us, host_us, reply_us,
  // client_us), over the requests seen since restart().
  void report(benchmark::State& state) const {
    std::map<std::uint32_t, Instant> sent, done;
    std::vector<Instant> starts;
    std::size_t from = 0;
    {
      std::lock_guard l(lock_);
      sent = sent_;
      done = done_;
      starts = starts_;
      from = from_;
    }
    auto within_one_transfer = [&](Instant a, Instant b) {
      for (Instant s : starts)
        if (s > a && s < b) return false;
      return b > a;
    };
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
    double send = 0, host = 0, reply = 0, client = 0;
    std::size_t gaps = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      send += us(rows[i].sent, rows[i].arrived);
      host += us(rows[i].arrived, rows[i].began);
      reply += us(rows[i].began, rows[i].done);
      if (i + 1 < rows.size() && within_one_transfer(rows[i].done, rows[i + 1].sent)) {
        client += us(rows[i].done, rows[i + 1].sent);
        ++gaps;
      }
    }
    const double n = static_cast<double>(rows.size());
    state.counters["send_us"] = send / n;
    state.counters["host_us"] = host / n;
    state.counters["reply_us"] = reply / n;
    state.counters["client_us"] = gaps ? client / static_cast<double>(gaps) : 0;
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
  std::string prefix_;
  mutable std::mutex lock_;
  std::map<std::uint32_t, Instant> sent_, done_;
  std::vector<Instant> starts_;
  std::size_t from_ = 0;
};

} // namespace bench
