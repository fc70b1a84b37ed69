// threads: the jobs the session has seen, numbered by their place.
#include "dap/frames/output_events.hpp"
#include "dap/requests/requests.hpp"

namespace dap {

RequestResult threads_request(Adapter& adapter, const Incoming&) {
  json::Array threads;
  {
    auto view = adapter.state->view.lock();
    threads.reserve(view->threads.size());
    for (std::size_t i = 0; i < view->threads.size(); ++i)
      threads.push_back(json::Value::object({{"id", static_cast<std::uint64_t>(i + 1)}, {"name", thread_label(view->threads[i])}}));
  }
  return json::Value::object({{"threads", json::Value(std::move(threads))}});
}

} // namespace dap
