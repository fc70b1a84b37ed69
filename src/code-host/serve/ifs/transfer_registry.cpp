#include "code-host/serve/ifs/transfer_registry.hpp"

#include "host-rpc/message.hpp"

namespace codehost {

std::shared_ptr<TransferRegistry> make_transfer_registry() {
  return std::make_shared<TransferRegistry>("transfer is empty", "transfer ");
}

std::expected<TransferRegistration, rpc::RpcError> register_transfer(TransferRegistry& registry,
                                                                     std::optional<std::string> name) {
  return registry.register_id("t", std::move(name));
}

void unregister_transfer(TransferRegistry& registry, std::string_view name) { registry.release(name); }

rpc::RpcError cancelled_error(std::string_view transfer, std::uint64_t offset) {
  return rpc::RpcError{kCancelled, "cancelled",
                       json::Value::object({{"transfer", std::string(transfer)},
                                            {"offset", static_cast<unsigned long long>(offset)}})};
}

json::Value transfer_ended_params(std::string_view transfer, const TransferOutcome& outcome) {
  json::Value out = json::Value::object({{"transfer", std::string(transfer)}});
  if (std::holds_alternative<std::uint64_t>(outcome)) {
    out.set("outcome", "done");
    return out;
  }
  const auto& failure = std::get<TransferFailure>(outcome);
  if (failure.error.code == kCancelled) {
    out.set("outcome", "cancelled");
  } else {
    out.set("outcome", "error");
    out.set("message", failure.error.message);
  }
  if (failure.offset) out.set("offset", static_cast<unsigned long long>(*failure.offset));
  return out;
}

void end_transfer(TransferRegistration registration, rpc::Outbound& outbound, const TransferOutcome& outcome,
                  ReplyGuard& guard) {
  const std::string name = registration.id();
  registration.release();
  (void)outbound.write_message(rpc::notification("ifs.transferEnded", transfer_ended_params(name, outcome)));
  if (auto* size = std::get_if<std::uint64_t>(&outcome))
    finish_worker(guard, json::Value::object({{"size", static_cast<unsigned long long>(*size)}}));
  else
    finish_worker(guard, std::unexpected(std::get<TransferFailure>(outcome).error));
}

void ProgressReporter::report(std::uint64_t done, std::uint64_t total) {
  if (!throttle_.should_send() || !outbound_) return;
  (void)outbound_->write_message(rpc::notification(
      "ifs.progress", json::Value::object({{"transfer", transfer_},
                                           {"path", path_},
                                           {"done", static_cast<unsigned long long>(done)},
                                           {"total", static_cast<unsigned long long>(total)}})));
}

} // namespace codehost
