// The messages the adapter writes: responses, error responses and events, and the two texts that
// events and output lines are built from. Every write failure is dropped here; the message
// counts as written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dap/adapter_error.hpp"
#include "dap/frames/output_writer.hpp"
#include "ipc/identity.hpp"
#include "support/json.hpp"

namespace dap {

// An event; `body` is left out when it is null.
void send_event(OutputWriter& out, std::string_view name, const json::Value& body);
// The success response to the request (`seq`, `command`); `body` is left out when it is null.
void send_response(OutputWriter& out, std::int64_t request_seq, std::string_view command, const json::Value& body);
// The error response: the message, and the error object in `body` (with the host message's
// identifier, when there is one, under `variables`).
void send_error(OutputWriter& out, std::int64_t request_seq, std::string_view command, const AdapterError& error);
// An "output" event on the console: the text and a line feed.
void send_output(OutputWriter& out, std::string_view text);
// An "orvex/thread" event: the thread's id and its job's label.
void send_thread(OutputWriter& out, std::uint64_t thread_id, const std::optional<ipc::JobId>& job);

// "connection job" for the connection's own job, else "number/user/name", each part trimmed.
std::string thread_label(const std::optional<ipc::JobId>& job);
// "id: text" of the trimmed parts, or the trimmed text alone when the id is blank.
std::string describe_message(std::string_view id, std::string_view text);

} // namespace dap
