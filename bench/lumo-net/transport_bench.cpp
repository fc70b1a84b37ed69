// Bulk transfer over loopback: the transport (as the connection's I/O thread drives it, in poll
// mode) next to a plain OpenSSL client on a blocking socket, both against the same plain OpenSSL
// server of the test host. The ratio of the two rates is the transport's overhead.
#include <benchmark/benchmark.h>

#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include "lumo-net/bulk_transfer.hpp"

namespace {

constexpr std::uint64_t kBytes = 32ULL << 20;

testhost::TestHost& host() {
  static testhost::TestHost h(testhost::HostOptions{.handler = bulk::bulk_handler});
  return h;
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

struct TransportClient : bulk::TransportClient {
  TransportClient() : bulk::TransportClient(host().port()) {}
};

template <class Client> void upload(benchmark::State& state) {
  Client client;
  for (auto _ : state) bulk::upload(client, kBytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

template <class Client> void download(benchmark::State& state) {
  Client client;
  for (auto _ : state) bulk::download(client, kBytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

BENCHMARK(upload<PlainClient>)->Name("upload/plain_openssl")->UseRealTime()->MinTime(1.0);
BENCHMARK(upload<TransportClient>)->Name("upload/transport")->UseRealTime()->MinTime(1.0);
BENCHMARK(download<PlainClient>)->Name("download/plain_openssl")->UseRealTime()->MinTime(1.0);
BENCHMARK(download<TransportClient>)->Name("download/transport")->UseRealTime()->MinTime(1.0);

} // namespace
