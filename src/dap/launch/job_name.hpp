// The running job an `attach` names: "number/user/name", the number six digits, white space about
// the whole and each part allowed.
#pragma once

#include <expected>
#include <string_view>

#include "dap/adapter_error.hpp"
#include "ipc/identity.hpp"

namespace dap {

// The job with its user and name in ASCII upper case, or "not a qualified job name
// (nnnnnn/USER/NAME): …" with the text as given, quoted.
std::expected<ipc::JobId, AdapterError> parse_job_name(std::string_view text);

} // namespace dap
