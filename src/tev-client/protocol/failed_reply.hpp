// Readers of replies that are not a plain success, and of replies that carry no payload. Each
// wipes the reply's payload, whatever the outcome.
#pragma once

#include <expected>

#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/host_error.hpp"

namespace tev {

// A reply whose status is not Ok as its error. SqlError gives SqlError with the SQL details read
// from the payload (defaults for an empty payload; a payload that does not decode gives Message
// with the codec's text); any other status gives StatusFailure. The server message moves out of
// the reply.
HostError failed_reply_error(Frame&& reply);

// The reader of replies without payload: a status other than Ok fails as failed_reply_error
// says; Ok with payload bytes fails with Message "{} byte(s) after the message".
std::expected<void, HostError> status_only_reply(Frame&& reply);

} // namespace tev
