#include "lsp-common/stdio_transport.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "host-rpc/framing.hpp"
#include "host-rpc/message.hpp"
#include "host-rpc/outbound.hpp"
#include "support/io.hpp"

namespace lsp {

// What the two threads and the transport share; kept alive by whoever still runs.
struct StdioTransport::Shared {
  std::mutex mutex;
  std::condition_variable writer_done_changed;
  bool writer_done = false;
  std::size_t unwritten = 0; // bodies handed to the writer and not yet written
  std::optional<std::string> reader_error;
  std::optional<std::string> writer_error;
};

namespace {

bool queue_body(StdioTransport::Shared& shared, support::Sender<std::string>& outgoing, std::string body) {
  {
    std::lock_guard lock(shared.mutex);
    ++shared.unwritten;
  }
  if (outgoing.send(std::move(body))) return true;
  std::lock_guard lock(shared.mutex);
  --shared.unwritten;
  return false;
}

// How long an abandoned transport lets the writer drain before the process goes on without it.
constexpr auto kAbandonedDrain = std::chrono::seconds(2);

void read_loop(int fd, support::Sender<IncomingMessage> incoming, support::Sender<std::string> outgoing,
               std::shared_ptr<StdioTransport::Shared> shared) {
  support::FdSource source(fd);
  support::BufferedReader reader(source);
  for (;;) {
    auto frame = rpc::read_frame(reader);
    if (!frame) {
      std::lock_guard lock(shared->mutex);
      shared->reader_error = frame.error().text;
      return;
    }
    if (!*frame) return;
    auto message = decode_message(**frame);
    if (!message) {
      // A body that is no message is answered and skipped; the frames after it are still whole.
      const DecodeFailure& f = message.error();
      queue_body(*shared, outgoing, json::write(rpc::error_response(f.id, rpc::RpcError{f.code, f.message, {}})));
      continue;
    }
    bool exit = is_notification(*message, "exit");
    if (!incoming.send(std::move(*message))) return;
    // After "exit" nothing more is read: the session is over even if the input stays open.
    if (exit) return;
  }
}

void write_loop(int fd, support::Receiver<std::string> outgoing, std::shared_ptr<StdioTransport::Shared> shared) {
  rpc::Outbound out(std::make_unique<support::FdSink>(fd));
  std::optional<std::string> failure;
  while (auto body = outgoing.recv()) {
    auto written = out.write_body(*body);
    {
      std::lock_guard lock(shared->mutex);
      --shared->unwritten;
    }
    shared->writer_done_changed.notify_all();
    if (!written) {
      failure = written.error().text;
      break;
    }
  }
  {
    std::lock_guard lock(shared->mutex);
    shared->writer_error = std::move(failure);
    shared->writer_done = true;
  }
  shared->writer_done_changed.notify_all();
}

} // namespace

std::expected<std::unique_ptr<StdioTransport>, std::string> StdioTransport::start(int input_fd, int output_fd) {
  std::unique_ptr<StdioTransport> transport(new StdioTransport());
  transport->shared_ = std::make_shared<Shared>();
  auto [in_tx, in_rx] = support::channel<IncomingMessage>();
  auto [out_tx, out_rx] = support::channel<std::string>();
  transport->incoming_ = std::move(in_rx);
  transport->outgoing_ = out_tx;
  try {
    transport->writer_ = std::thread(write_loop, output_fd, std::move(out_rx), transport->shared_);
    transport->reader_ = std::thread(read_loop, input_fd, std::move(in_tx), std::move(out_tx), transport->shared_);
  } catch (const std::system_error& e) {
    return std::unexpected(std::string(e.what()));
  }
  return transport;
}

StdioTransport::~StdioTransport() {
  outgoing_.reset();
  if (writer_.joinable()) {
    std::unique_lock lock(shared_->mutex);
    // Lets what the server already sent reach the editor before the process ends.
    shared_->writer_done_changed.wait_for(lock, kAbandonedDrain, [&] { return shared_->writer_done || shared_->unwritten == 0; });
    bool done = shared_->writer_done;
    lock.unlock();
    if (done)
      writer_.join();
    else
      writer_.detach();
  }
  // The reader may sit in a read of an input that never ends; it holds only shared state.
  if (reader_.joinable()) reader_.detach();
}

std::expected<IncomingMessage, ReceiveError> StdioTransport::receive(std::optional<Instant> deadline) {
  if (!deadline || *deadline == Instant::max()) {
    if (auto message = incoming_.recv()) return std::move(*message);
    return std::unexpected(ReceiveError::Disconnected);
  }
  auto message = incoming_.recv_until(*deadline);
  if (message) return std::move(*message);
  return std::unexpected(message.error() == support::RecvError::Timeout ? ReceiveError::Timeout : ReceiveError::Disconnected);
}

bool StdioTransport::send(const json::Value& message) { return queue_body(*shared_, outgoing_, json::write(message)); }

void StdioTransport::write_stderr(std::string_view line) { support::write_stderr(line); }

std::optional<std::string> StdioTransport::close() {
  outgoing_.reset();
  if (reader_.joinable()) reader_.join();
  if (writer_.joinable()) writer_.join();
  std::lock_guard lock(shared_->mutex);
  if (shared_->reader_error) return shared_->reader_error;
  return shared_->writer_error;
}

} // namespace lsp
