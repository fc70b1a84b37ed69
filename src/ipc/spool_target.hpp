// What a spool watch follows: the spooled files on one output queue, or those of one user
// profile. One tag byte (0 Queue, 1 User), then the variant's field.
#pragma once

#include <string>
#include <variant>

#include "ipc/identity.hpp"
#include "ipc/wire.hpp"

namespace ipc {

struct SpoolTarget {
  struct Queue {
    ObjectName outq;
    friend bool operator==(const Queue&, const Queue&) = default;
  };
  struct User {
    std::string profile;
    friend bool operator==(const User&, const User&) = default;
  };
  std::variant<Queue, User> value;

  friend bool operator==(const SpoolTarget&, const SpoolTarget&) = default;
};

template <> struct Wire<SpoolTarget> {
  static void encode(Writer& w, const SpoolTarget& v);
  static SpoolTarget decode(Reader& r);
};

} // namespace ipc
