// The host client's operations on the integrated file system, as the serve handlers reach them through
// HostBackend. The operations are added with the area they belong to.
#pragma once

namespace tev {

class IfsInterface {
public:
  virtual ~IfsInterface() = default;

protected:
  IfsInterface() = default;
  IfsInterface(const IfsInterface&) = default;
  IfsInterface& operator=(const IfsInterface&) = default;
};

} // namespace tev
