// Bulk transfer over loopback: the transport (as the connection's I/O thread drives it, in poll
// mode) next to a plain OpenSSL client on a blocking socket, both against the same plain OpenSSL
// server of the test host. The ratio of the two rates is the transport's overhead.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include "lumo-net/transport.hpp"
#include "testhost/test_host.hpp"

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kChunk = 64 * 1024;
constexpr std::uint64_t kBytes = 32ULL << 20;

// Request: one byte 'U' (the client sends the bytes) or 'D' (the server sends them), then the
// count as 8 bytes; an upload is answered with one byte once everything arrived.
void bulk_handler(testhost::HostConnection& c) {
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

testhost::TestHost& host() {
  static testhost::TestHost h(testhost::HostOptions{.handler = bulk_handler});
  return h;
}

std::string request(char kind, std::uint64_t count) {
  std::string r(9, kind);
  std::memcpy(r.data() + 1, &count, 8);
  return r;
}

// The plain pair's client: OpenSSL on a blocking socket, as its documentation shows it.
struct PlainClient {
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  SSL* ssl = nullptr;
  int fd = -1;
  PlainClient() {
    SSL_CTX_set_min_proto_version(ctx, TLS1_3_VERSION);
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(host().port());
    ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ssl = SSL_new(ctx);
    SSL_set_fd(ssl, fd);
    if (SSL_connect(ssl) != 1) throw std::runtime_error("plain handshake failed");
  }
  ~PlainClient() {
    SSL_free(ssl);
    ::close(fd);
    SSL_CTX_free(ctx);
  }
  void write_all(std::string_view b) {
    while (!b.empty()) {
      std::size_t n = 0;
      if (SSL_write_ex(ssl, b.data(), b.size(), &n) != 1) throw std::runtime_error("plain write failed");
      b.remove_prefix(n);
    }
  }
  std::size_t read(char* d, std::size_t size) {
    std::size_t n = 0;
    if (SSL_read_ex(ssl, d, size, &n) != 1) throw std::runtime_error("plain read failed");
    return n;
  }
};

struct TransportClient {
  std::unique_ptr<net::Transport> t;
  TransportClient() {
    net::TlsSettings s;
    s.roots = {testhost::certificates().ca.der};
    s.system_roots = false;
    auto c = net::connect("127.0.0.1", host().port(), s, 15s);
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

template <class Client> void upload(benchmark::State& state) {
  Client client;
  std::string chunk(kChunk, 'u');
  char ack;
  for (auto _ : state) {
    client.write_all(request('U', kBytes));
    for (std::uint64_t sent = 0; sent < kBytes; sent += kChunk) client.write_all(chunk);
    client.read(&ack, 1);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

template <class Client> void download(benchmark::State& state) {
  Client client;
  std::string buffer(kChunk, '\0');
  for (auto _ : state) {
    client.write_all(request('D', kBytes));
    for (std::uint64_t got = 0; got < kBytes;) got += client.read(buffer.data(), buffer.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

BENCHMARK(upload<PlainClient>)->Name("upload/plain_openssl")->UseRealTime()->MinTime(1.0);
BENCHMARK(upload<TransportClient>)->Name("upload/transport")->UseRealTime()->MinTime(1.0);
BENCHMARK(download<PlainClient>)->Name("download/plain_openssl")->UseRealTime()->MinTime(1.0);
BENCHMARK(download<TransportClient>)->Name("download/transport")->UseRealTime()->MinTime(1.0);

} // namespace
