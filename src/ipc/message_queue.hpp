// A message queue as requests and events name it: the signed-on user's own queue, the system
// operator's queue, or a queue named by library and name. One tag byte (0, 1, 2), then the name
// for Named.
#pragma once

#include <variant>

#include "ipc/identity.hpp"
#include "ipc/wire.hpp"

namespace ipc {

struct MessageQueue {
  struct Own {
    friend bool operator==(const Own&, const Own&) = default;
  };
  struct SystemOperator {
    friend bool operator==(const SystemOperator&, const SystemOperator&) = default;
  };
  struct Named {
    ObjectName queue;
    friend bool operator==(const Named&, const Named&) = default;
  };
  std::variant<Own, SystemOperator, Named> value;

  friend bool operator==(const MessageQueue&, const MessageQueue&) = default;
};

template <> struct Wire<MessageQueue> {
  static void encode(Writer& w, const MessageQueue& v);
  static MessageQueue decode(Reader& r);
};

} // namespace ipc
