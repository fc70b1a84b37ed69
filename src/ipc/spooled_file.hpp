// A spooled file as the host lists it.
#pragma once

#include <cstdint>
#include <string>

#include "ipc/host_enums.hpp"
#include "ipc/identity.hpp"
#include "ipc/wire.hpp"

namespace ipc {

// Fields in wire order.
struct SpooledFile {
  SpooledFileId id;
  SpoolStatus status = SpoolStatus::Ready;
  ObjectName outq; // the output queue that holds it
  std::string user;
  std::string user_data;
  std::string form_type;
  DeviceType device_type = DeviceType::Scs;
  std::uint32_t pages = 0;
  std::uint16_t copies = 0;
  std::uint64_t size = 0;    // bytes
  std::int64_t created = 0;  // as the host sends it
  friend bool operator==(const SpooledFile&, const SpooledFile&) = default;
};

template <> struct Wire<SpooledFile> {
  static void encode(Writer& w, const SpooledFile& v);
  static SpooledFile decode(Reader& r);
};

} // namespace ipc
