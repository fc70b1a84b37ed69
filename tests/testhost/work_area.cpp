/*
 * Runs test edits, requests and connection ends one at a time under the model's lock.
 */
#include "testhost/work_area.hpp"

namespace testhost {

void WorkArea::change(const std::function<void(WorkModel&)>& edit) {
  std::lock_guard l(lock_);
  // The mutex is not recursive, so an edit must not call back into this area.
  edit(model_);
}

std::optional<std::vector<tev::Frame>> WorkArea::answer(std::size_t, tev::RequestKind kind, const tev::Frame& request) {
  std::lock_guard l(lock_);
  auto answer = model_.answer(kind, request.payload.bytes(), signed_on_user);
  if (!answer) return std::nullopt;
  auto frames = reply_to(request, answer->status, answer->payload);
  // back() needs at least one frame from reply_to.
  frames.back().message = answer->message;
  return frames;
}

void WorkArea::ended(std::size_t) {
  std::lock_guard l(lock_);
  model_.watched.clear();
}

} // namespace testhost
