// A program to debug as the editor names it: "LIB/PGM" or "PGM" (in the library list), in any
// letter case, with white space about each part. Each part must be a host object name, so that
// the text cannot change the command it is put into; the library may also be *LIBL or *CURLIB.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "dap/adapter_error.hpp"

namespace dap {

struct ProgramName {
  std::string library; // "*LIBL" when the text names none
  std::string program;
  friend bool operator==(const ProgramName&, const ProgramName&) = default;
};

// Trimmed and in ASCII upper case; "not a program name: …" (the text as read, quoted) otherwise.
std::expected<ProgramName, AdapterError> parse_program_name(std::string_view text);

// "CALL PGM(LIB/PGM)" of the trimmed parts, their case unchanged.
std::string default_call_command(const ProgramName& name);

} // namespace dap
