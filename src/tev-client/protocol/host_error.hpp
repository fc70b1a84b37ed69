// The one error of every host client operation, with its kinds and texts. The serve handlers and
// the debug adapter present a failure by its text; the kind order is fixed (tags 0 to 12).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <type_traits>
#include <variant>

#include "ipc/wire_error.hpp"
#include "lumo-net/connect_error.hpp"
#include "tev-client/protocol/close_reason.hpp"
#include "tev-client/protocol/request_kind.hpp"
#include "tev-client/protocol/server_message.hpp"
#include "tev-client/protocol/sql_failure.hpp"
#include "tev-client/protocol/status.hpp"

namespace tev {

struct HostError {
  enum class Kind : std::uint8_t {
    Connect, StatusFailure, SqlError, Closed, NoReply, ReplyTooLarge, WriteFailed, ReadFailed,
    RequestTooLarge, Message, AlreadySignedOn, VersionUnsupported, NotOwnPassword,
  };

  // The host answered with a status other than Ok (and not SqlError).
  struct StatusFailure {
    Status status = Status::Error;
    std::optional<ServerMessage> message;
    friend bool operator==(const StatusFailure&, const StatusFailure&) = default;
  };
  // The host answered SqlError, with the SQL details of its payload.
  struct SqlError {
    SqlFailure failure;
    std::optional<ServerMessage> message;
    friend bool operator==(const SqlError&, const SqlError&) = default;
  };
  struct Closed {
    CloseReason reason;
    friend bool operator==(const Closed&, const Closed&) = default;
  };
  struct NoReply {
    friend bool operator==(const NoReply&, const NoReply&) = default;
  };
  struct ReplyTooLarge {
    friend bool operator==(const ReplyTooLarge&, const ReplyTooLarge&) = default;
  };
  struct WriteFailed {
    std::string io_error;
    friend bool operator==(const WriteFailed&, const WriteFailed&) = default;
  };
  struct ReadFailed {
    std::string io_error;
    friend bool operator==(const ReadFailed&, const ReadFailed&) = default;
  };
  // An outgoing frame body over the 1 MiB limit; nothing was sent.
  struct RequestTooLarge {
    std::uint64_t size = 0;
    friend bool operator==(const RequestTooLarge&, const RequestTooLarge&) = default;
  };
  struct Message {
    std::string text;
    friend bool operator==(const Message&, const Message&) = default;
  };
  struct AlreadySignedOn {
    friend bool operator==(const AlreadySignedOn&, const AlreadySignedOn&) = default;
  };
  // The host's protocol version is below the kind's, or it does not offer the kind's service.
  struct VersionUnsupported {
    RequestKind kind = RequestKind::Hello;
    std::uint16_t needed = 0;
    std::uint16_t actual = 0;
    friend bool operator==(const VersionUnsupported&, const VersionUnsupported&) = default;
  };
  struct NotOwnPassword {
    std::string user;
    friend bool operator==(const NotOwnPassword&, const NotOwnPassword&) = default;
  };

  // Alternatives in Kind order.
  using Detail = std::variant<net::ConnectError, StatusFailure, SqlError, Closed, NoReply, ReplyTooLarge,
                              WriteFailed, ReadFailed, RequestTooLarge, Message, AlreadySignedOn,
                              VersionUnsupported, NotOwnPassword>;
  Detail detail;

  template <class T>
    requires std::is_constructible_v<Detail, T&&>
  HostError(T&& d) : detail(std::forward<T>(d)) {}

  Kind kind() const { return static_cast<Kind>(detail.index()); }
  template <class T> const T* get() const { return std::get_if<T>(&detail); }

  // The text of the kind; a host answer reads as "{id}: {text}" with a message id, the message
  // text alone without one, and the status name when the message is absent or both are empty.
  std::string text() const;

  // The failure to frame an outgoing request: RequestTooLarge for a body over the limit, any
  // other as Message with the codec's text.
  static HostError from_encoding(const ipc::WireError& e);
};

} // namespace tev
