// The service area of a frame, and of the list of services a host offers in its greeting.
// One byte on the wire; the text form is the name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ipc/wire.hpp"

namespace tev {

enum class Service : std::uint8_t {
  Connection, SignOn, System, Command, Spool, Sql, Ifs, Messages, Manage, Develop, Jobs, Debug,
};

} // namespace tev

template <> struct ipc::EnumInfo<tev::Service> {
  static constexpr std::string_view type_name = "Service";
  static constexpr std::array<std::string_view, 12> names{
      "Connection", "SignOn", "System", "Command", "Spool", "Sql",
      "Ifs", "Messages", "Manage", "Develop", "Jobs", "Debug"};
};
