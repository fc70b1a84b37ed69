// The plain enumerations of the host protocol, each one byte on the wire: the tag is the value's
// position, and any other tag fails with UnknownTag naming the enumeration.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ipc/wire.hpp"

namespace ipc {

// The type of a message on a message queue.
enum class MessageType : std::uint8_t {
  Informational, Inquiry, Reply, Completion, Diagnostic, Escape, Notify, SenderCopy,
};

// The state of a spooled file.
enum class SpoolStatus : std::uint8_t { Ready, Held, Open, Closed, Writing, Printing, Message, Pending, Saved };

// The data stream of a spooled file.
enum class DeviceType : std::uint8_t { Scs, Afp, Ascii, Line };

// The view of a program under debug. Source (1) is the view that carries source lines; the
// other two are the host's statement and listing views.
enum class View : std::uint8_t { Statement, Source, Listing };

// The kind of an entry of the integrated file system.
enum class EntryKind : std::uint8_t { File, Directory, Symlink, Other };

// How a host lets a user sign on; hosts offer exactly one method.
enum class SignOnMethod : std::uint8_t { Password };

template <> struct EnumInfo<MessageType> {
  static constexpr std::string_view type_name = "MessageType";
  static constexpr std::array<std::string_view, 8> names{
      "Informational", "Inquiry", "Reply", "Completion", "Diagnostic", "Escape", "Notify", "SenderCopy"};
};
template <> struct EnumInfo<SpoolStatus> {
  static constexpr std::string_view type_name = "SpoolStatus";
  static constexpr std::array<std::string_view, 9> names{
      "Ready", "Held", "Open", "Closed", "Writing", "Printing", "Message", "Pending", "Saved"};
};
template <> struct EnumInfo<DeviceType> {
  static constexpr std::string_view type_name = "DeviceType";
  static constexpr std::array<std::string_view, 4> names{"Scs", "Afp", "Ascii", "Line"};
};
template <> struct EnumInfo<View> {
  static constexpr std::string_view type_name = "View";
  static constexpr std::array<std::string_view, 3> names{"Statement", "Source", "Listing"};
};
template <> struct EnumInfo<EntryKind> {
  static constexpr std::string_view type_name = "EntryKind";
  static constexpr std::array<std::string_view, 4> names{"File", "Directory", "Symlink", "Other"};
};
template <> struct EnumInfo<SignOnMethod> {
  static constexpr std::string_view type_name = "SignOnMethod";
  static constexpr std::array<std::string_view, 1> names{"Password"};
};

} // namespace ipc
