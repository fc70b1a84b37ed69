// The transport over the process's standard input and output: a reader thread that frames and
// decodes the editor's messages, and a writer thread that frames the server's.
#pragma once

#include <memory>
#include <thread>

#include "lsp-common/transport.hpp"
#include "support/channel.hpp"

namespace lsp {

class StdioTransport final : public Transport {
public:
  // Starts both threads on the given descriptors; the failure text when a thread cannot start.
  static std::expected<std::unique_ptr<StdioTransport>, std::string> start(int input_fd, int output_fd);
  ~StdioTransport() override;

  std::expected<IncomingMessage, ReceiveError> receive(std::optional<Instant> deadline) override;
  bool send(const json::Value& message) override;
  void write_stderr(std::string_view line) override;
  std::optional<std::string> close() override;

  struct Shared;

private:
  StdioTransport() = default;
  std::shared_ptr<Shared> shared_;
  support::Receiver<IncomingMessage> incoming_;
  support::Sender<std::string> outgoing_;
  std::thread reader_;
  std::thread writer_;
};

} // namespace lsp
