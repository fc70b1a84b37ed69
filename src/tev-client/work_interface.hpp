// The host client's operations on jobs, spooled files, output and message queues, watches and the pending watch events, as the serve handlers reach them through
// HostBackend. The operations are added with the area they belong to.
#pragma once

namespace tev {

class WorkInterface {
public:
  virtual ~WorkInterface() = default;

protected:
  WorkInterface() = default;
  WorkInterface(const WorkInterface&) = default;
  WorkInterface& operator=(const WorkInterface&) = default;
};

} // namespace tev
