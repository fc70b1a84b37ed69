// What the file transfers share: their names and cancel flags (one registry for ifs.upload,
// ifs.download and deploy.path), the outcome a transfer ends with, the cancelled error, the
// progress reports and the end of a transfer (name freed, ifs.transferEnded, then the answer).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "code-host/serve/cancel_registry.hpp"
#include "code-host/serve/handler_frame.hpp"
#include "code-host/serve/progress_throttle.hpp"
#include "host-rpc/outbound.hpp"
#include "host-rpc/rpc_error.hpp"
#include "support/json.hpp"

namespace codehost {

inline constexpr std::int64_t kCancelled = -32022;

using TransferRegistry = CancelRegistry;
using TransferRegistration = CancelRegistry::Registration;

// The one registry of the serve process: "transfer is empty", "transfer <name> is running".
std::shared_ptr<TransferRegistry> make_transfer_registry();
// The given name, or "t" and the counter's next value.
std::expected<TransferRegistration, rpc::RpcError> register_transfer(TransferRegistry& registry,
                                                                     std::optional<std::string> name);
void unregister_transfer(TransferRegistry& registry, std::string_view name);

// How a transfer ended: the size, or the error with the offset reached (when there is one).
struct TransferFailure {
  rpc::RpcError error;
  std::optional<std::uint64_t> offset;
};
using TransferOutcome = std::variant<std::uint64_t, TransferFailure>;

// -32022 "cancelled" {"offset", "transfer"}.
rpc::RpcError cancelled_error(std::string_view transfer, std::uint64_t offset);

// The params of ifs.transferEnded: outcome "done", "cancelled" (-32022, no message) or "error"
// (with its message); the offset of a failure when it has one.
json::Value transfer_ended_params(std::string_view transfer, const TransferOutcome& outcome);

// Frees the name, sends ifs.transferEnded (a write failure is ignored), then answers {"size": N}
// or the error.
void end_transfer(TransferRegistration registration, rpc::Outbound& outbound, const TransferOutcome& outcome,
                  ReplyGuard& guard);

// ifs.progress {transfer, path, done, total}, at most one every 250 ms (the first always).
class ProgressReporter {
public:
  ProgressReporter(std::string transfer, std::string path, std::shared_ptr<rpc::Outbound> outbound,
                   std::shared_ptr<const tev::ExchangeClock> clock = tev::monotonic_clock())
      : transfer_(std::move(transfer)), path_(std::move(path)), outbound_(std::move(outbound)), throttle_(std::move(clock)) {}
  void report(std::uint64_t done, std::uint64_t total);

private:
  std::string transfer_;
  std::string path_;
  std::shared_ptr<rpc::Outbound> outbound_; // none: reports go nowhere
  ProgressThrottle throttle_;
};

} // namespace codehost
