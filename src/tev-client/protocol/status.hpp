// The host's answer carried in every frame. Two bytes on the wire; the text form is the name,
// which also reaches users in the text of a failed request without a host message.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ipc/wire.hpp"

namespace tev {

enum class Status : std::uint16_t {
  Ok, Error, VersionUnsupported, NotSignedOn, SignOnFailed, PasswordExpired, NotAuthorized, NotFound,
  InvalidRequest, Busy, Cancelled, SessionExpired, ServerEnding, Exists, InUse, SqlError,
};

} // namespace tev

template <> struct ipc::EnumInfo<tev::Status> {
  static constexpr std::string_view type_name = "Status";
  static constexpr std::array<std::string_view, 16> names{
      "Ok", "Error", "VersionUnsupported", "NotSignedOn", "SignOnFailed", "PasswordExpired",
      "NotAuthorized", "NotFound", "InvalidRequest", "Busy", "Cancelled", "SessionExpired",
      "ServerEnding", "Exists", "InUse", "SqlError"};
};

namespace tev {
constexpr std::string_view status_name(Status s) { return ipc::enum_name(s); }
} // namespace tev
