// The names by which the host protocol identifies jobs, objects and spooled files.
#pragma once

#include <cstdint>
#include <string>

#include "ipc/wire.hpp"

namespace ipc {

// A job on the host: wire order name, user, number (the six-digit job number, as text).
struct JobId {
  std::string name;
  std::string user;
  std::string number;
  friend bool operator==(const JobId&, const JobId&) = default;
};

// An object qualified by its library: wire order library, name.
struct ObjectName {
  std::string library;
  std::string name;
  friend bool operator==(const ObjectName&, const ObjectName&) = default;
};

// One spooled file: the job that owns it, the file name and its number within the job.
struct SpooledFileId {
  JobId job;
  std::string file;
  std::uint32_t number = 0;
  friend bool operator==(const SpooledFileId&, const SpooledFileId&) = default;
};

template <> struct Wire<JobId> {
  static void encode(Writer& w, const JobId& v);
  static JobId decode(Reader& r);
};
template <> struct Wire<ObjectName> {
  static void encode(Writer& w, const ObjectName& v);
  static ObjectName decode(Reader& r);
};
template <> struct Wire<SpooledFileId> {
  static void encode(Writer& w, const SpooledFileId& v);
  static SpooledFileId decode(Reader& r);
};

} // namespace ipc
