// What the host says without being asked: the events of its event frames. Ordinary host events
// wait in their connection's queue until the session takes them; the debugger's events go to the
// debug session that listens on the connection.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "ipc/identity.hpp"
#include "ipc/host_enums.hpp"
#include "ipc/message_queue.hpp"
#include "ipc/queued_message.hpp"
#include "ipc/spool_target.hpp"
#include "ipc/spooled_file.hpp"
#include "ipc/wire_error.hpp"
#include "tev-client/protocol/server_message.hpp"
#include "tev-client/protocol/service.hpp"
#include "tev-client/protocol/status.hpp"

namespace tev {

enum class SpoolChange : std::uint8_t { Added, Changed, Removed };

// A message arrived on a queue the session watches.
struct MessageArrived {
  ipc::MessageQueue queue;
  ipc::QueuedMessage message;
  friend bool operator==(const MessageArrived&, const MessageArrived&) = default;
};

struct HostEvent {
  // The host announced that it is ending; the frame's own message says why.
  struct ServerEnding {
    std::optional<ServerMessage> message;
    friend bool operator==(const ServerEnding&, const ServerEnding&) = default;
  };
  // The host ended the signed-on session.
  struct SessionEnded {
    Status status = Status::Ok;
    std::optional<ServerMessage> message;
    friend bool operator==(const SessionEnded&, const SessionEnded&) = default;
  };
  struct SpooledFileChanged {
    ipc::SpoolTarget target;
    SpoolChange change = SpoolChange::Added;
    std::optional<ipc::SpooledFile> file;
    ipc::SpooledFileId id;
    friend bool operator==(const SpooledFileChanged&, const SpooledFileChanged&) = default;
  };
  std::variant<ServerEnding, SessionEnded, MessageArrived, SpooledFileChanged> value;

  friend bool operator==(const HostEvent&, const HostEvent&) = default;
};

// Why a debugged job stopped: tags 0 to 4; a host message comes with tag 3.
struct StopReason {
  struct Breakpoint {
    friend bool operator==(const Breakpoint&, const Breakpoint&) = default;
  };
  struct Step {
    friend bool operator==(const Step&, const Step&) = default;
  };
  struct Entry {
    friend bool operator==(const Entry&, const Entry&) = default;
  };
  struct Exception {
    ServerMessage message;
    friend bool operator==(const Exception&, const Exception&) = default;
  };
  struct ProgramEnd {
    friend bool operator==(const ProgramEnd&, const ProgramEnd&) = default;
  };
  std::variant<Breakpoint, Step, Entry, Exception, ProgramEnd> value;
  friend bool operator==(const StopReason&, const StopReason&) = default;
};

// Where a debugged job stopped, in wire order; the debug adapter gives the fields their use.
struct StopPlace {
  ipc::ObjectName program;
  std::string module;
  std::string procedure;
  std::uint32_t line = 0;
  std::uint32_t statement = 0;
  ipc::View view = ipc::View::Statement;
  friend bool operator==(const StopPlace&, const StopPlace&) = default;
};

struct DebugEvent {
  struct Stopped {
    ipc::JobId job;
    StopReason reason;
    StopPlace place;
    friend bool operator==(const Stopped&, const Stopped&) = default;
  };
  struct DebugEnded {
    std::optional<ServerMessage> message;
    friend bool operator==(const DebugEnded&, const DebugEnded&) = default;
  };
  std::variant<Stopped, DebugEnded> value;
  friend bool operator==(const DebugEvent&, const DebugEvent&) = default;
};

// The reading of one event frame.
struct UnknownEvent { // the (service, opcode) pair names no event
  Service service = Service::Connection;
  std::uint16_t opcode = 0;
};
struct UndecodableEvent { // a known event whose payload does not decode
  std::string_view name;
  ipc::WireError error;
};
using EventReading = std::variant<HostEvent, DebugEvent, UnknownEvent, UndecodableEvent>;

// Reads one event frame from its header fields and payload. ServerEnding and SessionEnded take
// the header's status and message and leave the payload unread; the others decode the payload,
// which must be used up exactly.
EventReading read_event(Service service, std::uint16_t opcode, Status status,
                        const std::optional<ServerMessage>& message, std::span<const std::uint8_t> payload);

// "ServerEnding", "SessionEnded", "MessageArrived", "SpooledFileChanged".
std::string_view event_name(const HostEvent& event);
std::string_view spool_change_name(SpoolChange change);

// The structured text form: ServerEnding(None), SessionEnded { status: NotSignedOn, message:
// None }, MessageArrived(MessageArrived { queue: ..., message: ... }), SpooledFileChanged {
// target: ..., change: ..., file: ..., id: ... }.
std::string host_event_text(const HostEvent& event);

} // namespace tev

template <> struct ipc::EnumInfo<tev::SpoolChange> {
  static constexpr std::string_view type_name = "SpoolChange";
  static constexpr std::array<std::string_view, 3> names{"Added", "Changed", "Removed"};
};

template <> struct ipc::Wire<tev::StopReason> {
  static void encode(Writer& w, const tev::StopReason& v);
  static tev::StopReason decode(Reader& r);
};
template <> struct ipc::Wire<tev::StopPlace> {
  static void encode(Writer& w, const tev::StopPlace& v);
  static tev::StopPlace decode(Reader& r);
};
template <> struct ipc::Wire<tev::MessageArrived> {
  static void encode(Writer& w, const tev::MessageArrived& v);
  static tev::MessageArrived decode(Reader& r);
};
template <> struct ipc::Wire<tev::HostEvent::SpooledFileChanged> {
  static void encode(Writer& w, const tev::HostEvent::SpooledFileChanged& v);
  static tev::HostEvent::SpooledFileChanged decode(Reader& r);
};
template <> struct ipc::Wire<tev::DebugEvent::Stopped> {
  static void encode(Writer& w, const tev::DebugEvent::Stopped& v);
  static tev::DebugEvent::Stopped decode(Reader& r);
};
