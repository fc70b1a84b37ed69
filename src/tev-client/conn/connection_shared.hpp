// The state a connection's users share with its I/O thread, behind one mutex: the reply waiters
// by request id, the queued host events, the parked debug events and the listening debug
// session, why the connection ended, and the counters. The mutex is never held during
// transport I/O, while waiting for a reply or while sleeping.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "support/channel.hpp"
#include "support/secret_bytes.hpp"
#include "tev-client/protocol/close_reason.hpp"
#include "tev-client/conn/exchange_clock.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/conn/host_event.hpp"
#include "tev-client/conn/id_hash.hpp"

namespace tev {

// The sending side of one request's reply channel; the I/O thread sends the whole reply on it.
using ReplySender = support::Sender<Frame>;
using ReplyReceiver = support::Receiver<Frame>;

// Debug events parked while no debug session listens.
inline constexpr std::size_t kMaxParkedDebugEvents = 1024;

// A connection's large frame buffers: each holds a whole frame of the largest size with room to
// spare, so that a reply's later parts join its first without moving it. Two are kept for reuse,
// as many as a transfer has in use at once (the chunk it writes and the next one arriving).
inline constexpr std::size_t kFrameBufferCapacity = 4 + kMaxFrameBody + 65536;
inline constexpr std::size_t kFrameBuffersKept = 2;
// Frames and payloads above this size go into the connection's frame buffers.
inline constexpr std::size_t kLargeFrame = 65536;

struct ConnectionState {
  std::optional<support::Sender<DebugEvent>> debug_sender;
  std::deque<HostEvent> events;
  std::deque<DebugEvent> debug_events;
  std::optional<CloseReason> close_reason; // set once; the first value wins
  Instant last_activity;
  // One entry per outstanding request; a Ping's entry has no waiter.
  std::unordered_map<std::uint32_t, std::optional<ReplySender>, IdHash> pending;
  std::uint64_t frames_received = 0;
  std::uint64_t pings_sent = 0;
  std::uint32_t next_id = 1;
  bool no_ping = false;
  bool io_finished = false; // the I/O thread has run its closing steps and freed the transport
};

// Takes a request id: the candidate after next_id, 0 and ids still in pending skipped.
std::uint32_t take_request_id(ConnectionState& state);

class ConnectionShared {
public:
  ConnectionShared(bool no_ping, Instant now);
  ConnectionShared(const ConnectionShared&) = delete;
  ConnectionShared& operator=(const ConnectionShared&) = delete;

  class Locked {
  public:
    ConnectionState* operator->() const { return state_; }
    ConnectionState& operator*() const { return *state_; }

  private:
    friend class ConnectionShared;
    Locked(std::mutex& m, ConnectionState& s) : lock_(m), state_(&s) {}
    std::unique_lock<std::mutex> lock_;
    ConnectionState* state_;
  };
  Locked lock() { return Locked(mutex_, state_); }

  // A copy of the close reason, or nothing while the connection is open.
  std::optional<CloseReason> closed();
  // Removes and returns the oldest queued host event.
  std::optional<HostEvent> next_event();
  // Starts listening for debug events: the parked ones come first. When the connection has
  // already ended the receiver gives the parked events and then reports the end.
  support::Receiver<DebugEvent> listen_debug_events();

  // Called by the I/O thread as its last act; wait_finished then returns true.
  void mark_finished();
  bool wait_finished(Duration limit);

  // The frame buffers (kFrameBufferCapacity bytes each), for the I/O thread's reads and the
  // requests' frames alike; safe from any thread, without the mutex.
  support::BufferShelf& frame_buffers() { return *frame_buffers_; }

private:
  const std::shared_ptr<support::BufferShelf> frame_buffers_ =
      support::BufferShelf::create(kFrameBufferCapacity, kFrameBuffersKept);
  std::mutex mutex_;
  std::condition_variable finished_;
  ConnectionState state_;
};

} // namespace tev
