// The state the request loop, the stdin reader and a session's threads share: three groups, each
// behind a lock of its own (no thread holds two), the output writer, and the time limits.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "dap/frames/output_writer.hpp"
#include "dap/host/debug_session.hpp"
#include "dap/source/debug_module.hpp"
#include "dap/state/state_lock.hpp"
#include "ipc/identity.hpp"
#include "support/channel.hpp"
#include "support/json.hpp"
#include "tev-client/debug/debug_records.hpp"

namespace dap {

// How long the adapter waits; tests set them short.
struct AdapterLimits {
  std::chrono::nanoseconds source_wait = std::chrono::seconds(5); // for the editor's source view
  std::chrono::nanoseconds end_wait = std::chrono::seconds(2);    // each wait of a session's end for its command
  std::chrono::nanoseconds call_poll = std::chrono::milliseconds(50); // between two looks at a running command
};

// What configurationDone starts.
struct LaunchTarget {
  struct Nothing { // no launch or attach has completed
    friend bool operator==(const Nothing&, const Nothing&) = default;
  };
  struct Call { // a command that runs the program in the connection's own job
    std::string command;
    friend bool operator==(const Call&, const Call&) = default;
  };
  struct Attached { // attached to a running job: nothing to start
    friend bool operator==(const Attached&, const Attached&) = default;
  };
  // ServiceEntry: the program to wait for and the user whose job must call it.
  std::variant<Nothing, Call, tev::ServiceEntry, Attached> value;
  friend bool operator==(const LaunchTarget&, const LaunchTarget&) = default;
};

// The end of one debug session. Each session has its own, so that a later session's end is
// reported too; one exists before the first launch.
struct SessionEnd {
  bool ending = false;          // the session is being ended: its threads write no `terminated`
  bool terminated_sent = false; // its `terminated` is written
};

enum class CanSetValues { Unknown, No, Yes };

// What one `variablesReference` lists: a frame's local scope (no path) or the members of the
// structured variable the path names (its evaluate name). Once listed, it maps each member's
// display name in ASCII upper case to its evaluate name, for setVariable.
struct VariableContainer {
  std::uint32_t frame = 0; // 0: the top frame
  std::optional<std::string> path;
  std::unordered_map<std::string, std::string> names;
};

// What the requests and the event pump know about the job under debug.
struct DebugView {
  std::optional<std::uint64_t> stopped_thread;
  std::optional<support::Receiver<bool>> call_watch; // the call watcher's answers to the end of the session
  std::vector<std::optional<ipc::JobId>> threads;    // thread id = index + 1; absent: the connection's own job
  std::vector<HostFrame> frames;                     // frame id = index + 1
  std::vector<VariableContainer> containers;         // variablesReference = index + 1
  // Counts the times the job ran on or stopped anew: a listing that began before a change adds
  // nothing to the tables of the later stop.
  std::uint64_t stop_generation = 0;
  ModuleTable modules;                               // the modules under debug, by module key
  LaunchTarget launch_target;
  std::shared_ptr<std::atomic<bool>> call_stop; // set to make the call watcher cancel its command
  std::shared_ptr<SessionEnd> session_end = std::make_shared<SessionEnd>();
  CanSetValues can_set_values = CanSetValues::Unknown;
};

// Appends a container and gives its `variablesReference`.
std::uint64_t register_container(DebugView& view, std::uint32_t frame, std::optional<std::string> path);
// The job ran on or stopped anew: every frame id and `variablesReference` handed out is stale.
void forget_stop(DebugView& view);

// The editor's answers to `orvex/debugSource`, by request id.
struct PendingSources {
  std::map<std::uint64_t, support::Sender<json::Value>> waiting;
  std::uint64_t next_id = 1;
};

// Always shared (new_adapter_state); the session's threads hold references of their own.
struct AdapterState : std::enable_shared_from_this<AdapterState> {
  AdapterState(std::shared_ptr<OutputWriter> output, AdapterLimits limits)
      : output(std::move(output)), limits(limits) {}

  StateLock<std::unique_ptr<DebugSession>> session{"session"};
  StateLock<DebugView> view{"view"};
  StateLock<PendingSources> pending_sources{"pending_sources"};
  std::shared_ptr<OutputWriter> output;
  AdapterLimits limits;
  // Breakpoint ids, counted across sessions; never reused.
  std::atomic<std::uint64_t> next_breakpoint_id{1};
};

std::shared_ptr<AdapterState> new_adapter_state(std::shared_ptr<OutputWriter> output, AdapterLimits limits = {});

} // namespace dap
