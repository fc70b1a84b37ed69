// The adapter's messages as the tests expect them: the JSON body of a response, an error
// response or an event, with its members in the writer's order. In-process tests frame them,
// black-box tests compare them as they are.
#pragma once

#include <string>

namespace daptest {

// Pastes the expected JSON texts together with their members in alphabetical order, so that tests
// can compare bytes without parsing. Nothing is escaped, so each text passed in must already be
// valid inside a JSON string. An empty body argument leaves the body member out, while "{}" writes
// an empty object. The helpers for particular events all go through event_body.
inline std::string response_body(int seq, int request_seq, const std::string& command, const std::string& body = "") {
  return (body.empty() ? std::string("{") : R"({"body":)" + body + ",") + R"("command":")" + command +
         R"(","request_seq":)" + std::to_string(request_seq) + R"(,"seq":)" + std::to_string(seq) +
         R"(,"success":true,"type":"response"})";
}

inline std::string error_response_body(int seq, int request_seq, const std::string& command, const std::string& message,
                                       bool show_user = true, const std::string& id = "") {
  // The id member is the constant 1; the id argument is a message identifier and appears under
  // variables when it is not empty.
  std::string error = R"({"format":")" + message + R"(","id":1,"showUser":)" + (show_user ? "true" : "false");
  if (!id.empty()) error += R"(,"variables":{"messageId":")" + id + R"("})";
  return R"({"body":{"error":)" + error + R"(}},"command":")" + command + R"(","message":")" + message +
         R"(","request_seq":)" + std::to_string(request_seq) + R"(,"seq":)" + std::to_string(seq) +
         R"(,"success":false,"type":"response"})";
}

inline std::string event_body(int seq, const std::string& name, const std::string& body = "") {
  return (body.empty() ? std::string("{") : R"({"body":)" + body + ",") + R"("event":")" + name + R"(","seq":)" +
         std::to_string(seq) + R"(,"type":"event"})";
}

inline std::string output_body(int seq, const std::string& text) {
  // In the raw string \n is a backslash and an n, the JSON escape for the line end, not a real
  // line break.
  return event_body(seq, "output", R"({"category":"console","output":")" + text + R"(\n"})");
}

inline std::string thread_body(int seq, const std::string& job, int id = 1) {
  return event_body(seq, "orvex/thread", R"({"job":")" + job + R"(","threadId":)" + std::to_string(id) + "}");
}

inline std::string terminated_body(int seq) { return event_body(seq, "terminated", "{}"); }

inline std::string stopped_body(int seq, const std::string& reason, int thread_id = 1, const std::string& description = "") {
  std::string body = R"({"allThreadsStopped":true,)";
  // A description is written twice, as description and as text. Two separate checks keep both in
  // alphabetical place, before and after reason.
  if (!description.empty()) body += R"("description":")" + description + R"(",)";
  body += R"("reason":")" + reason + R"(",)";
  if (!description.empty()) body += R"("text":")" + description + R"(",)";
  body += R"("threadId":)" + std::to_string(thread_id) + "}";
  return event_body(seq, "stopped", body);
}

} // namespace daptest
