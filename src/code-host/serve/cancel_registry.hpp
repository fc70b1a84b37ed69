// Work that runs on after its request and can be stopped by a later one: each running item has an
// id (given by the editor or made from a prefix and a counter) and a shared cancel flag. One type
// serves every kind of such work; each instance keeps its own refusal texts.
#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host-rpc/rpc_error.hpp"
#include "support/poison_mutex.hpp"

namespace codehost {

using CancelFlag = std::shared_ptr<std::atomic<bool>>;

class CancelRegistry : public std::enable_shared_from_this<CancelRegistry> {
public:
  // The refusal texts: `empty_text` for an empty id ("transfer is empty"), and `running_lead`
  // before "<id> is running" ("transfer "). The counter of generated ids is the registry's own,
  // or one it shares with other registries.
  CancelRegistry(std::string empty_text, std::string running_lead);
  CancelRegistry(std::string empty_text, std::string running_lead, std::atomic<std::uint64_t>& counter);

  // A running id: it is released when the registration goes (or at release()), on every path.
  class Registration {
  public:
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { release(); }
    const std::string& id() const { return id_; }
    const CancelFlag& flag() const { return flag_; }
    // Frees the id for a new item; later calls do nothing.
    void release();

  private:
    friend class CancelRegistry;
    Registration(std::shared_ptr<CancelRegistry> owner, std::string id, CancelFlag flag)
        : owner_(std::move(owner)), id_(std::move(id)), flag_(std::move(flag)) {}
    std::shared_ptr<CancelRegistry> owner_;
    std::string id_;
    CancelFlag flag_;
  };

  // Registers the given id, or without one the prefix and the counter's next value (taken before
  // the lock, whether or not the registration succeeds). -32602 with the empty text for an empty
  // id, and "<lead><id> is running" for an id that runs. The registry must be held by a
  // shared_ptr.
  std::expected<Registration, rpc::RpcError> register_id(std::string_view prefix, std::optional<std::string> id);

  // Sets the cancel flag of a running id; an id that does not run is no error.
  void cancel(std::string_view id);
  // Removes an id; an id that does not run is ignored.
  void release(std::string_view id);
  bool is_running(std::string_view id);

private:
  std::string empty_text_;
  std::string running_lead_;
  std::atomic<std::uint64_t> own_counter_{0};
  std::atomic<std::uint64_t>& counter_;
  support::PoisonMutex<std::unordered_map<std::string, CancelFlag>> running_;
};

} // namespace codehost
