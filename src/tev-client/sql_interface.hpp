// The host client's operations on the SQL catalogue and opening SQL connections, as the serve handlers reach them through
// HostBackend. The operations are added with the area they belong to.
#pragma once

namespace tev {

class SqlInterface {
public:
  virtual ~SqlInterface() = default;

protected:
  SqlInterface() = default;
  SqlInterface(const SqlInterface&) = default;
  SqlInterface& operator=(const SqlInterface&) = default;
};

} // namespace tev
