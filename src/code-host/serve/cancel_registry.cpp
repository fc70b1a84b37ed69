#include "code-host/serve/cancel_registry.hpp"

#include <utility>

namespace codehost {

CancelRegistry::CancelRegistry(std::string empty_text, std::string running_lead)
    : empty_text_(std::move(empty_text)), running_lead_(std::move(running_lead)), counter_(own_counter_) {}

CancelRegistry::CancelRegistry(std::string empty_text, std::string running_lead, std::atomic<std::uint64_t>& counter)
    : empty_text_(std::move(empty_text)), running_lead_(std::move(running_lead)), counter_(counter) {}

CancelRegistry::Registration::Registration(Registration&& other) noexcept
    : owner_(std::move(other.owner_)), id_(std::move(other.id_)), flag_(std::move(other.flag_)) {}

CancelRegistry::Registration& CancelRegistry::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    release();
    owner_ = std::move(other.owner_);
    id_ = std::move(other.id_);
    flag_ = std::move(other.flag_);
  }
  return *this;
}

void CancelRegistry::Registration::release() {
  if (auto owner = std::exchange(owner_, nullptr)) owner->release(id_);
}

std::expected<CancelRegistry::Registration, rpc::RpcError> CancelRegistry::register_id(std::string_view prefix,
                                                                                       std::optional<std::string> id) {
  if (id && id->empty()) return std::unexpected(rpc::RpcError{rpc::kInvalidParams, empty_text_, {}});
  if (!id) id = std::string(prefix) + std::to_string(counter_.fetch_add(1) + 1);
  auto flag = std::make_shared<std::atomic<bool>>(false);
  {
    auto running = running_.lock_anyway();
    if (!running->try_emplace(*id, flag).second)
      return std::unexpected(rpc::RpcError{rpc::kInvalidParams, running_lead_ + *id + " is running", {}});
  }
  return Registration(shared_from_this(), std::move(*id), std::move(flag));
}

void CancelRegistry::cancel(std::string_view id) {
  auto running = running_.lock_anyway();
  if (auto it = running->find(std::string(id)); it != running->end()) it->second->exchange(true);
}

void CancelRegistry::release(std::string_view id) { running_.lock_anyway()->erase(std::string(id)); }

bool CancelRegistry::is_running(std::string_view id) { return running_.lock_anyway()->contains(std::string(id)); }

} // namespace codehost
