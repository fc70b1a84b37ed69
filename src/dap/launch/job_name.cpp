/*
 * Splits a job name at its slashes, checks the parts and puts them into a JobId.
 */
#include "dap/launch/job_name.hpp"

#include <string>
#include <vector>

#include "dap/launch/launch_texts.hpp"
#include "support/quoted_literal.hpp"
#include "support/white_space.hpp"

namespace dap {

namespace {

bool six_digits(std::string_view s) {
  if (s.size() != 6) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

} // namespace

std::expected<ipc::JobId, AdapterError> parse_job_name(std::string_view text) {
  std::vector<std::string_view> parts;
  std::string_view rest = support::trim_white_space(text);
  // The text after the last slash is a part too: "123456/bob/" gives three parts, the third empty,
  // and is refused below. A fourth part fails the count.
  for (;;) {
    std::size_t slash = rest.find('/');
    parts.push_back(support::trim_white_space(rest.substr(0, slash)));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (parts.size() != 3 || !six_digits(parts[0]) || parts[1].empty() || parts[2].empty())
    return std::unexpected(AdapterError{
        "not a qualified job name (nnnnnn/USER/NAME): " + support::quoted_literal(text), std::nullopt, true});
  // The name goes first here, in reverse of the text: "123456/bob/job1" gives JOB1, BOB, 123456.
  return ipc::JobId{upper_user(parts[2]), upper_user(parts[1]), std::string(parts[0])};
}

} // namespace dap
