// A spool wait as the watch service sees it: whose session it waits on, the file it waits for,
// and the channel on which it hears that a file may be there, that the watch was set up again,
// or that the session was closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "ipc/identity.hpp"
#include "ipc/spooled_file.hpp"
#include "support/channel.hpp"

namespace codehost {

struct SpoolWaitSignal {
  struct File {
    ipc::SpooledFile file; // the wait's own copy
  };
  struct Recheck {};
  struct Closed {};
  std::variant<File, Recheck, Closed> value;
};

struct SpoolWaiter {
  std::uint64_t id = 0;
  std::string session; // compared exactly
  ipc::JobId job;
  std::optional<std::string> file; // trimmed; none accepts any file of the job
  support::Sender<SpoolWaitSignal> sender;
};

// The job number exactly, the job's user and name and the file's name ignoring ASCII case, and a
// file that is neither open nor still being written.
bool spooled_file_matches(const ipc::SpooledFile& file, const ipc::JobId& job, const std::optional<std::string>& name);

} // namespace codehost
