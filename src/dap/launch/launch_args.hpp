// The arguments of `launch` and `attach`, with their readers. Both come as an object or as an
// array in member order; the texts mode, program, command and user read null as absent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dap/launch/credentials.hpp"
#include "support/json.hpp"
#include "support/json_decode.hpp"

namespace dap {

struct LaunchArgs {
  std::optional<std::string> mode;    // "call" when absent
  std::optional<std::string> program; // LIB/PGM; the request refuses its absence
  std::vector<std::string> programs;  // further programs to debug
  std::optional<std::string> command; // a CALL PGM command is built when absent
  bool recompile_offer = false;
  std::optional<std::string> user; // whose job a service entry waits for; "*CURRENT" when absent
  Credentials orvex;
};

struct AttachArgs {
  std::string job; // a qualified job name
  std::vector<std::string> programs;
  Credentials orvex;
};

// The readers wipe the password's text in the value as they read it.
std::optional<json::DecodeError> read_launch_args(json::Value& value, LaunchArgs& out);
std::optional<json::DecodeError> read_attach_args(json::Value& value, AttachArgs& out);

} // namespace dap
