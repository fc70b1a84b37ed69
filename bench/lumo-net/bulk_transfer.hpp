// Bulk bytes over loopback TLS, the measure of what the wire itself can carry: a test host whose
// handler streams bytes one way or the other, and the program's transport driven as the
// connection's I/O thread drives it (poll mode). transport_bench compares it with a plain OpenSSL
// client; the transfer benchmarks put their own rate next to it, measured in the same process.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "lumo-net/transport.hpp"
#include "testhost/test_host.hpp"

namespace bulk {

using namespace std::chrono_literals;

inline constexpr std::size_t kChunk = 64 * 1024;

// Request: one byte 'U' (the client sends the bytes) or 'D' (the server sends them), then the
// count as 8 bytes; an upload is answered with one byte once everything arrived.
inline void bulk_handler(testhost::HostConnection& c) {
  std::string chunk(kChunk, 'b');
  char request[9];
  while (c.read_exact(request, sizeof request)) {
    std::uint64_t count = 0;
    std::memcpy(&count, request + 1, 8);
    if (request[0] == 'U') {
      while (count > 0) {
        std::size_t n = c.read(chunk.data(), std::min<std::uint64_t>(count, kChunk));
        if (n == 0) return;
        count -= n;
      }
      if (!c.write_all("k")) return;
    } else {
      while (count > 0) {
        std::size_t n = std::min<std::uint64_t>(count, kChunk);
        if (!c.write_all(std::string_view(chunk.data(), n))) return;
        count -= n;
      }
    }
  }
}

inline std::string request(char kind, std::uint64_t count) {
  std::string r(9, kind);
  std::memcpy(r.data() + 1, &count, 8);
  return r;
}

// The program's transport to a bulk host, in poll mode with the connection's wait.
struct TransportClient {
  std::unique_ptr<net::Transport> t;
  explicit TransportClient(std::uint16_t port) {
    net::TlsSettings s;
    s.roots = {testhost::certificates().ca.der};
    s.system_roots = false;
    auto c = net::connect("127.0.0.1", port, s, 15s);
    if (!c) throw std::runtime_error(c.error().text());
    t = std::move(*c);
    if (!t->set_poll(10ms)) throw std::runtime_error("set_poll failed");
  }
  void write_all(std::string_view b) {
    if (!t->write_all(b) || !t->flush()) throw std::runtime_error("transport write failed");
  }
  std::size_t read(char* d, std::size_t size) {
    for (;;) {
      auto n = t->read(d, size);
      if (n) return *n;
      if (n.error().kind != support::IoError::Kind::WouldBlock) throw std::runtime_error(n.error().text);
    }
  }
};

template <class Client> void upload(Client& client, std::uint64_t bytes) {
  static const std::string chunk(kChunk, 'u');
  char ack;
  client.write_all(request('U', bytes));
  for (std::uint64_t sent = 0; sent < bytes; sent += kChunk)
    client.write_all(std::string_view(chunk).substr(0, std::min<std::uint64_t>(kChunk, bytes - sent)));
  client.read(&ack, 1);
}

template <class Client> void download(Client& client, std::uint64_t bytes) {
  std::string buffer(kChunk, '\0');
  client.write_all(request('D', bytes));
  for (std::uint64_t got = 0; got < bytes;) got += client.read(buffer.data(), buffer.size());
}

// The transport's own rate in one direction, for the ratio a transfer benchmark reports: one
// host and one connection kept for the whole run, `bytes` moved per measurement.
class RawRate {
public:
  RawRate() : host_(testhost::HostOptions{.handler = bulk_handler}), client_(host_.port()) {}
  // Seconds to move `bytes` the given way.
  double seconds(bool to_client, std::uint64_t bytes) {
    auto start = std::chrono::steady_clock::now();
    if (to_client) download(client_, bytes);
    else upload(client_, bytes);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

private:
  testhost::TestHost host_;
  TransportClient client_;
};

} // namespace bulk
