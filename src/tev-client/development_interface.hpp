// The host client's operations on libraries, the library list, objects and source members, as the serve handlers reach them through
// HostBackend. The operations are added with the area they belong to.
#pragma once

namespace tev {

class DevelopmentInterface {
public:
  virtual ~DevelopmentInterface() = default;

protected:
  DevelopmentInterface() = default;
  DevelopmentInterface(const DevelopmentInterface&) = default;
  DevelopmentInterface& operator=(const DevelopmentInterface&) = default;
};

} // namespace tev
