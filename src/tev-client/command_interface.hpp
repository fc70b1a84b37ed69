// The host client's operations on running and checking commands, compiles and job logs, as the serve handlers reach them through
// HostBackend. The operations are added with the area they belong to.
#pragma once

namespace tev {

class CommandInterface {
public:
  virtual ~CommandInterface() = default;

protected:
  CommandInterface() = default;
  CommandInterface(const CommandInterface&) = default;
  CommandInterface& operator=(const CommandInterface&) = default;
};

} // namespace tev
