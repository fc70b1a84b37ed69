// The work model as an area of the TEV test host: jobs, spool, message queues, watches and
// commands answered from the model, under the area's own lock. A connection that ends takes
// the host's watches with it.
#pragma once

#include <functional>
#include <mutex>

#include "testhost/host_area.hpp"
#include "testhost/work_model.hpp"

namespace testhost {

class WorkArea final : public HostArea {
public:
  explicit WorkArea(WorkModel model = {}) : model_(std::move(model)) {}

  // Edits the model under the area's lock; what `read` returns is taken under it too.
  void change(const std::function<void(WorkModel&)>& edit);
  template <class Read> auto read(Read&& read) const {
    std::lock_guard l(lock_);
    return read(model_);
  }

  // The profile that "*CURRENT" names.
  std::string signed_on_user = "DEVELOPER";

  std::optional<std::vector<tev::Frame>> answer(std::size_t connection, tev::RequestKind kind,
                                                const tev::Frame& request) override;
  void ended(std::size_t connection) override;

private:
  mutable std::mutex lock_;
  WorkModel model_;
};

} // namespace testhost
