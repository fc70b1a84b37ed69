// What the connection and session tests share: settings that reach the TEV test host over TLS
// on loopback, a clock that records Busy pauses instead of sleeping them, and a capture of the
// log lines.
#pragma once

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "lumo-net/transport.hpp"
#include "support/log.hpp"
#include "testhost/tev_host.hpp"
#include "tev-client/conn/connection.hpp"
#include "tev-client/session/host_session.hpp"

namespace tevtest {

using namespace std::chrono_literals;

// now() runs ahead of the monotonic clock by the pauses slept so far; sleep_for only records.
class RecordingClock final : public tev::ExchangeClock {
public:
  tev::Instant now() const override {
    std::lock_guard l(lock_);
    return std::chrono::steady_clock::now() + skipped_;
  }
  void sleep_for(tev::Duration pause) const override {
    std::lock_guard l(lock_);
    pauses_.push_back(pause);
    skipped_ += pause;
  }
  std::vector<tev::Duration> pauses() const {
    std::lock_guard l(lock_);
    return pauses_;
  }

private:
  mutable std::mutex lock_;
  mutable std::vector<tev::Duration> pauses_;
  mutable tev::Duration skipped_{0};
};

// Every log line, at every level, while it lives.
class LogCapture {
public:
  LogCapture() {
    support::install_log_sink(1, [this](std::uint8_t, std::string_view text) {
      std::lock_guard l(lock_);
      lines_.emplace_back(text);
    });
  }
  ~LogCapture() { support::reset_log_sink(); }
  std::vector<std::string> lines() const {
    std::lock_guard l(lock_);
    return lines_;
  }
  bool has(std::string_view line) const {
    auto all = lines();
    return std::ranges::find(all, line) != all.end();
  }
  std::size_t count(std::string_view line) const {
    auto all = lines();
    return std::ranges::count(all, line);
  }

private:
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
};

inline tev::ConnectSettings connect_settings(const testhost::TevHost& host) {
  tev::ConnectSettings s;
  s.host = "127.0.0.1";
  s.port = host.port();
  s.connect_timeout = 5s;
  s.reply_timeout = 5s;
  return s;
}

inline tev::HostSettings host_settings(const testhost::TevHost& host) {
  tev::HostSettings s;
  s.connect = connect_settings(host);
  s.roots = {testhost::certificates().ca.der};
  s.system_roots = false;
  return s;
}

inline net::TlsSettings tls_settings() {
  net::TlsSettings tls;
  tls.roots = {testhost::certificates().ca.der};
  tls.system_roots = false;
  tls.timeout = 5s;
  return tls;
}

inline std::expected<tev::ConnectionRecord, tev::HostError> start(const testhost::TevHost& host,
                                                                  const tev::ConnectSettings& settings,
                                                                  bool no_ping = false) {
  auto transport = net::connect("127.0.0.1", host.port(), tls_settings(), 5s);
  if (!transport) return std::unexpected(tev::HostError(std::move(transport.error())));
  return tev::start_connection(std::move(*transport), settings, no_ping);
}

inline testhost::Bytes bytes_of(std::initializer_list<int> values) {
  testhost::Bytes out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

inline void append_text(testhost::Bytes& out, std::string_view text) {
  auto n = static_cast<std::uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  out.insert(out.end(), text.begin(), text.end());
}

// Waits for the connection's I/O thread to record why the connection ended.
inline std::optional<tev::CloseReason> wait_closed(const tev::ConnectionRecord& c,
                                                   std::chrono::milliseconds limit = 5s) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (auto reason = c.closed()) return reason;
    std::this_thread::sleep_for(2ms);
  }
  return std::nullopt;
}

} // namespace tevtest
