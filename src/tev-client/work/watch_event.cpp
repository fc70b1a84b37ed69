#include "tev-client/work/watch_event.hpp"

namespace tev {

WatchEvent failed_watch(WatchTarget target, const HostError& error) {
  WatchEvent::Failed failed{std::move(target), error.text(), std::nullopt, std::nullopt};
  if (auto* host = error.get<HostError::StatusFailure>()) {
    failed.message = host->message;
    failed.status = host->status;
  } else if (auto* sql = error.get<HostError::SqlError>()) {
    failed.message = sql->message;
    failed.status = Status::SqlError;
  }
  return WatchEvent{std::move(failed)};
}

} // namespace tev
