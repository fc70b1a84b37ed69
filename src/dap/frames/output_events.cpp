/*
 * Builds the JSON of the adapter's outgoing messages and passes each to the writer, which adds
 * `seq`. Output and thread events go through the general event function, while the two kinds of
 * response carry the number and command of the request they answer. The text helpers trim host
 * fields before joining them.
 */
#include "dap/frames/output_events.hpp"

#include <fmt/format.h>

#include "support/white_space.hpp"

namespace dap {

void send_event(OutputWriter& out, std::string_view name, const json::Value& body) {
  json::Value event = json::Value::object({{"type", "event"}, {"event", name}});
  if (!body.is_null()) event.set("body", body);
  (void)out.write_message(std::move(event));
}

void send_response(OutputWriter& out, std::int64_t request_seq, std::string_view command, const json::Value& body) {
  json::Value response = json::Value::object(
      {{"type", "response"}, {"request_seq", request_seq}, {"success", true}, {"command", command}});
  if (!body.is_null()) response.set("body", body);
  (void)out.write_message(std::move(response));
}

void send_error(OutputWriter& out, std::int64_t request_seq, std::string_view command, const AdapterError& error) {
  // The text goes out twice, as the response's `message` and as the error object's `format`. The
  // numeric id is 1 whatever the failure, so the host's own identifier has to travel under
  // `variables`.
  json::Value detail = json::Value::object(
      {{"id", 1}, {"format", error.message}, {"showUser", error.show_user}});
  if (error.message_id) detail.set("variables", json::Value::object({{"messageId", *error.message_id}}));
  json::Value response = json::Value::object({{"type", "response"},
                                              {"request_seq", request_seq},
                                              {"success", false},
                                              {"command", command},
                                              {"message", error.message},
                                              {"body", json::Value::object({{"error", std::move(detail)}})}});
  (void)out.write_message(std::move(response));
}

// The line feed is added here, so a text that already ends in one goes out with two.
void send_output(OutputWriter& out, std::string_view text) {
  send_event(out, "output", json::Value::object({{"category", "console"}, {"output", fmt::format("{}\n", text)}}));
}

void send_thread(OutputWriter& out, std::uint64_t thread_id, const std::optional<ipc::JobId>& job) {
  send_event(out, "orvex/thread", json::Value::object({{"threadId", thread_id}, {"job", thread_label(job)}}));
}

// Number "123456", user "ANNA  " and name "BUILD " give "123456/ANNA/BUILD"; without the trimming
// the padding would show inside the label.
std::string thread_label(const std::optional<ipc::JobId>& job) {
  if (!job) return "connection job";
  return fmt::format("{}/{}/{}", support::trim_white_space(job->number), support::trim_white_space(job->user),
                     support::trim_white_space(job->name));
}

std::string describe_message(std::string_view id, std::string_view text) {
  std::string_view trimmed_id = support::trim_white_space(id);
  std::string_view trimmed_text = support::trim_white_space(text);
  // Id "MSG0001 " with text " Not found. " gives "MSG0001: Not found."; a blank id returns here,
  // as the text would otherwise start with a bare colon.
  if (trimmed_id.empty()) return std::string(trimmed_text);
  return fmt::format("{}: {}", trimmed_id, trimmed_text);
}

} // namespace dap
