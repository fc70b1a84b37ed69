#include "tev-client/conn/connection.hpp"

#include <system_error>
#include <thread>

#include "support/log.hpp"
#include "support/thread_name.hpp"
#include "tev-client/conn/exchange.hpp"
#include "tev-client/conn/io_thread.hpp"

namespace tev {

namespace {

// Thread names are limited to 15 bytes; the cut never splits a UTF-8 sequence.
std::string thread_name(const std::string& host) {
  std::string name = "tev " + host;
  if (name.size() <= 15) return name;
  std::size_t cut = 15;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

} // namespace

ConnectionRecord::ConnectionRecord(OutboundSender outbound, std::shared_ptr<ConnectionShared> shared, HelloReply hello,
                                   net::Negotiated tls, const ConnectSettings& settings)
    : outbound_(std::move(outbound)), shared_(std::move(shared)), hello_(std::move(hello)), tls_(std::move(tls)),
      host_(settings.host), connect_timeout_(settings.connect_timeout), reply_timeout_(settings.reply_timeout),
      min_version_(settings.min_version), max_version_(settings.max_version),
      clock_(settings.clock ? settings.clock : monotonic_clock()) {}

ConnectionRecord& ConnectionRecord::operator=(ConnectionRecord&& other) noexcept {
  if (this != &other) {
    close();
    outbound_ = std::move(other.outbound_);
    shared_ = std::move(other.shared_);
    hello_ = std::move(other.hello_);
    tls_ = std::move(other.tls_);
    host_ = std::move(other.host_);
    connect_timeout_ = other.connect_timeout_;
    reply_timeout_ = other.reply_timeout_;
    min_version_ = other.min_version_;
    max_version_ = other.max_version_;
    clock_ = std::move(other.clock_);
  }
  return *this;
}

void ConnectionRecord::close() {
  if (!outbound_.valid()) return;
  push_outbound(outbound_, OutboundItem{OutboundItem::Close{}});
  outbound_.reset();
  // Let the I/O thread run its closing steps before the owner goes on: the host gets its close
  // notification, and the thread no longer touches the connection when the process ends. A
  // thread stuck on a host that reads nothing is bounded by its own write time-out and by this wait.
  if (shared_) (void)shared_->wait_finished(kCloseWait);
}

std::expected<ConnectionRecord, HostError> start_connection(std::unique_ptr<net::Transport> transport,
                                                            const ConnectSettings& settings, bool no_ping) {
  if (auto polled = transport->set_poll(kPollWait); !polled) return std::unexpected(HostError::Message{polled.error().text});
  net::Negotiated tls = transport->negotiated();

  auto shared = std::make_shared<ConnectionShared>(no_ping, std::chrono::steady_clock::now());
  auto [sender, inbound] = support::channel<OutboundItem>();
  OutboundSender outbound(std::move(sender), transport->wake_signal());
  IoThreadState state;
  state.outbound = std::move(inbound);
  state.label = settings.host + " port " + std::to_string(settings.port);
  state.ping_interval = settings.ping_interval;
  state.transport = std::move(transport);
  state.shared = shared;
  state.max_reply = settings.max_reply;
  state.wake_hook = settings.wake_hook;

  try {
    std::thread thread([name = thread_name(settings.host), state = std::move(state)]() mutable {
      support::name_current_thread(name);
      io_thread(std::move(state));
    });
    thread.detach();
  } catch (const std::system_error& e) {
    return std::unexpected(HostError::Message{e.code().message()});
  }

  // From here the thread owns the transport; every failure pushes Close and, as dropping a
  // record does, waits for the thread's closing steps.
  auto fail = [&](HostError error) -> std::expected<ConnectionRecord, HostError> {
    push_outbound(outbound, OutboundItem{OutboundItem::Close{}});
    (void)shared->wait_finished(kCloseWait);
    return std::unexpected(std::move(error));
  };
  auto pending =
      submit_request(outbound, shared, RequestKind::Hello, hello_payload(settings.min_version, settings.max_version));
  if (!pending) return fail(std::move(pending.error()));
  auto reply = std::move(*pending).await_reply(settings.connect_timeout);
  if (!reply) return fail(std::move(reply.error()));
  auto hello = read_reply<HelloReply>(std::move(*reply));
  if (!hello) return fail(std::move(hello.error()));
  if (hello->version < settings.min_version || hello->version > settings.max_version)
    return fail(HostError::Message{"the server chose version " + std::to_string(hello->version) + ", not one offered"});
  if (support::log_enabled(support::kLogDetail))
    support::log(support::kLogDetail, "tev: " + settings.host + " port " + std::to_string(settings.port) +
                                          ": version " + std::to_string(hello->version) + ", system " +
                                          hello->system_name + " " + hello->system_release);
  return ConnectionRecord(std::move(outbound), std::move(shared), std::move(*hello), std::move(tls), settings);
}

} // namespace tev
