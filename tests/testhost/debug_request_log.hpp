// A log of the debug requests a test host receives, for a client that cannot look into the host
// (the node suite): each request, as it reaches the model, becomes one JSON line with the
// connection, the kind and the payload decoded as that kind's record:
//   {"connection":1,"kind":"Eval","payload":{"expression":"COUNT","frame":0}}
// It answers nothing itself: added ahead of the other areas, it only watches.
#pragma once

#include <fstream>
#include <mutex>
#include <string>

#include "testhost/host_area.hpp"

namespace testhost {

class DebugRequestLog final : public HostArea {
public:
  explicit DebugRequestLog(const std::string& path);
  bool is_open() const { return out_.is_open(); }

  std::optional<std::vector<tev::Frame>> answer(std::size_t connection, tev::RequestKind kind,
                                                const tev::Frame& request) override;

private:
  std::mutex lock_;
  std::ofstream out_;
};

// The line for one request; empty for a kind that is not the debugger's (or RunCommand).
std::string debug_request_line(std::size_t connection, tev::RequestKind kind, const tev::Frame& request);

} // namespace testhost
