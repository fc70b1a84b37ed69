/*
 * Decides whether a spooled file satisfies a wait, refusing at the first criterion that fails.
 */
#include "code-host/serve/watch/spool_waiter.hpp"

#include <algorithm>

namespace codehost {

namespace {

// The size test must stay first: std::equal is given no end for b and would read past a shorter
// one.
bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

bool spooled_file_matches(const ipc::SpooledFile& file, const ipc::JobId& job, const std::optional<std::string>& name) {
  // Checked first, so a matching file is refused until a later event shows it finished.
  if (file.status == ipc::SpoolStatus::Open || file.status == ipc::SpoolStatus::Writing) return false;
  if (file.id.job.number != job.number) return false;
  if (!same_ignoring_ascii_case(file.id.job.user, job.user) || !same_ignoring_ascii_case(file.id.job.name, job.name)) return false;
  return !name || same_ignoring_ascii_case(file.id.file, *name);
}

} // namespace codehost
