/*
 * Runs one connection's traffic on a single thread. Each round writes the queued frames, sends a
 * Ping if the connection has been quiet, then reads at most one frame and routes it: replies go to
 * the waiter registered under their id, host events to the shared queue, debug events to the
 * listening session. The first failure or close request sets the ending, which stops the loop and
 * leads to the closing steps. Pending requests, events and the activity time are shared with other
 * threads and touched under the shared state's lock; the frame being read belongs to this thread.
 */
#include "tev-client/conn/io_thread.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "lumo-net/thread_state.hpp"
#include "support/log.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/conn/host_event.hpp"

namespace tev {

// Uses the largest unit that fits and cuts trailing zeros from the fraction: 1'500'000'000 ns
// gives 1.5s. A negative duration counts as zero, and since the ns unit is not skipped, zero gives
// 0ns.
std::string duration_text(Duration d) {
  auto ns = static_cast<std::uint64_t>(std::max<Duration::rep>(d.count(), 0));
  struct Unit {
    std::uint64_t size;
    const char* name;
  };
  static constexpr Unit units[] = {{1'000'000'000, "s"}, {1'000'000, "ms"}, {1'000, "µs"}, {1, "ns"}};
  for (const auto& u : units) {
    if (ns < u.size && u.size != 1) continue;
    std::string out = std::to_string(ns / u.size);
    if (std::uint64_t rest = ns % u.size) {
      std::string frac = std::to_string(rest);
      // Restores the zeros that to_string dropped from the front of the remainder. For 1'050'000
      // ns the remainder is 50000, one digit short of six, so it becomes 050000 and the result is
      // 1.05ms, not 1.5ms.
      frac.insert(0, std::to_string(u.size).size() - 1 - frac.size(), '0');
      while (frac.back() == '0') frac.pop_back();
      out += "." + frac;
    }
    return out + u.name;
  }
  return "0ns";
}

namespace {

// None means still running. Default covers a failed read, write or ping and the end of the stream;
// reason() decides later what it is reported as.
enum class Ending { None, ByProgram, Default, Unreadable, Oversized };

class IoThread {
public:
  explicit IoThread(IoThreadState& s) : s_(s) {}

  // Queued frames go out before each read, so a new one waits until read_some returns. Whichever
  // step ends the loop, close() still runs.
  void run() {
    while (ending_ == Ending::None) {
      if (!drain_outbound()) break;
      if (!ping_if_quiet()) break;
      read_some();
    }
    close();
  }

private:
  // make builds the text only when the level is enabled, so callers can pass costly formatting.
  void log(std::uint8_t level, const auto& make) {
    if (support::log_enabled(level)) support::log(level, make());
  }

  void wake() {
    if (s_.wake_hook) s_.wake_hook();
  }

  // Takes the lock for itself, so call it only where this thread does not already hold it. The
  // time it sets is what ping_if_quiet measures from.
  void stamp() { s_.shared->lock()->last_activity = std::chrono::steady_clock::now(); }

  // The first ending wins; a later one does not replace the cause.
  void end(Ending how) {
    if (ending_ == Ending::None) ending_ = how;
  }

  // Step 1: every queued item, without waiting. False when the thread is to end.
  bool drain_outbound() {
    for (;;) {
      auto item = s_.outbound.try_recv();
      if (!item) {
        // With every sender gone nothing more can be requested, so this counts as a close by the
        // program.
        if (item.error() == support::RecvError::Disconnected) {
          end(Ending::ByProgram);
          return false;
        }
        return true;
      }
      if (std::holds_alternative<OutboundItem::Close>(item->value)) {
        end(Ending::ByProgram);
        return false;
      }
      auto& bytes = std::get<OutboundItem::Frame>(item->value).bytes;
      auto written = s_.transport->write_all(bytes.view());
      if (written) written = s_.transport->flush();
      // Cleared before the result is looked at, so the frame's bytes go on failure as well as on
      // success.
      bytes.clear();
      if (!written) {
        s_.close_text = "write failed: " + written.error().text;
        end(Ending::Default);
        return false;
      }
      stamp();
    }
  }

  // Step 2: a Ping once the connection has been quiet for the ping interval.
  bool ping_if_quiet() {
    std::uint32_t id = 0;
    {
      auto state = s_.shared->lock();
      auto now = std::chrono::steady_clock::now();
      // The subtraction is made only when the stored time lies in the past, so quiet cannot become
      // negative.
      Duration quiet = now > state->last_activity ? now - state->last_activity : Duration::zero();
      if (state->no_ping || quiet < s_.ping_interval) return true;
      id = take_request_id(*state);
      // The empty waiter marks the id as a Ping: route_reply removes the entry when the answer
      // comes and delivers nothing. It is entered before the frame is written, so the answer finds
      // it.
      state->pending.emplace(id, std::nullopt);
      state->pings_sent += 1;
      // The Ping itself restarts the quiet interval; otherwise the next round would send another
      // one at once.
      state->last_activity = now;
    }
    // Encoding and writing happen after the lock is released, so a slow transport does not hold up
    // threads that need the shared state.
    auto frame = encode_frame(ping_frame(id));
    log(support::kLogDetail, [&] {
      return "tev: Ping " + std::to_string(id) + ": sent after " + duration_text(s_.ping_interval) + " quiet";
    });
    bool ok = frame.has_value();
    if (ok) {
      auto written = s_.transport->write_all(frame->view());
      ok = written && s_.transport->flush();
    }
    if (!ok) {
      s_.close_text = "the ping could not be sent";
      end(Ending::Default);
      return false;
    }
    return true;
  }

  // Step 3: reading. Each frame is read on its own: its 4-byte length, then its body straight
  // into a buffer of its own (one of the connection's frame buffers when large), which becomes
  // the message's payload where it lies. The reads go on until the frame in progress is complete
  // or nothing more has arrived.
  void read_some() {
    bool got_any = false;
    for (;;) {
      const bool in_body = !body_.empty(); // a frame's length is in, its body not yet whole
      std::uint8_t* room = in_body ? body_.data() + body_have_ : prefix_.data() + prefix_have_;
      // Asks for no more than the current part still lacks, so bytes of the next frame stay in the
      // transport. If 2 of the 4 length bytes have come, it asks for 2.
      const std::size_t want = in_body ? body_.size() - body_have_ : prefix_.size() - prefix_have_;
      auto got = s_.transport->read(reinterpret_cast<char*>(room), want);
      if (!got) {
        auto kind = got.error().kind;
        // Nothing more has arrived yet. The partial length or body stays in the members, and the
        // next round's read goes on from there.
        if (kind != support::IoError::Kind::WouldBlock && kind != support::IoError::Kind::TimedOut) {
          s_.close_text = "read failed: " + got.error().text;
          end(Ending::Default);
        }
        break;
      }
      // Zero can be read as the end of the stream because want is not zero: a full length or body
      // is dealt with before the next read.
      if (*got == 0) {
        s_.close_text = "end of stream";
        end(Ending::Default);
        break;
      }
      got_any = true;
      if (!in_body) {
        prefix_have_ += *got;
        if (prefix_have_ < prefix_.size()) continue;
        if (!start_body()) break;
        // An empty body must go straight to take_frame. Another turn of the loop would see no body
        // in progress and read the next length.
        if (body_.size() != 0) continue;
      } else {
        body_have_ += *got;
        if (body_have_ < body_.size()) continue;
      }
      take_frame(); // step 4
      // Stops after one frame, so outgoing frames and the ping check get their turn between
      // incoming ones.
      break;
    }
    if (got_any) stamp();
  }

  // The length is in: the frame's own buffer, sized to its body. False when it is unreadable.
  bool start_body() {
    auto length = frame_body_length(std::span<const std::uint8_t, 4>(prefix_));
    support::wipe(prefix_.data(), prefix_.size());
    prefix_have_ = 0;
    if (!length) {
      unreadable(length.error().text());
      return false;
    }
    body_ = *length > kLargeFrame ? s_.shared->frame_buffers().take() : support::SecretBytes();
    body_.extend(*length);
    body_have_ = 0;
    return true;
  }

  // Step 4: one complete frame, decoded where it was read.
  void take_frame() {
    body_have_ = 0;
    auto message = decode_message(std::move(body_));
    // An empty body_ is how read_some knows that a length comes next, so it is reset whether or
    // not the frame decoded.
    body_ = support::SecretBytes();
    if (!message) {
      unreadable(message.error().text());
      return;
    }
    s_.shared->lock()->frames_received += 1;
    route(std::move(*message));
  }

  void unreadable(std::string text) {
    // Logged before the move below, since the lambda still reads text.
    log(support::kLogWarn, [&] { return "tev: unreadable frame: " + text; });
    unreadable_text_ = std::move(text);
    end(Ending::Unreadable);
  }

  void route(Frame message) {
    switch (message.kind) {
    case FrameKind::Reply: route_reply(std::move(message)); break;
    case FrameKind::Event: handle_event(std::move(message)); break;
    default: break; // a request or cancel from the host means nothing here
    }
  }

  // Step 5: reassembly and delivery.
  void route_reply(Frame message) {
    std::uint32_t id = message.id;
    std::uint64_t total = 0;
    // The size so far is taken out here and put back below only if more parts follow. With a limit
    // of 100, parts of 40, 40 and 30 give 40, 80 and 110, and the third ends the connection;
    // exactly 100 is still accepted.
    if (auto it = s_.reply_sizes.find(id); it != s_.reply_sizes.end()) {
      total = it->second;
      s_.reply_sizes.erase(it);
    }
    total += message.payload.size();
    if (total > s_.max_reply) {
      log(support::kLogWarn, [&] {
        return "tev: the reply to " + std::to_string(id) + " passed " + std::to_string(s_.max_reply) +
               " bytes; closing the connection";
      });
      message.payload.clear();
      s_.partial_replies.erase(id);
      oversized_id_ = id;
      end(Ending::Oversized);
      return;
    }
    if (message.flags & kMoreParts) {
      s_.reply_sizes[id] = total;
      s_.partial_replies[id].push_back(std::move(message.payload));
      return;
    }
    if (auto it = s_.partial_replies.find(id); it != s_.partial_replies.end()) {
      // The parts join once, in the first part's buffer: it has room for a short last part, and
      // otherwise grows once to the whole reply.
      std::vector<support::SecretBytes> parts = std::move(it->second);
      s_.partial_replies.erase(it);
      support::SecretBytes joined = std::move(parts.front());
      joined.reserve(static_cast<std::size_t>(total));
      for (std::size_t i = 1; i < parts.size(); ++i) {
        joined.append(parts[i].bytes());
        // Releases each part as soon as it is copied, rather than holding all of them until the
        // join is done.
        parts[i] = support::SecretBytes();
      }
      joined.append(message.payload.bytes());
      message.payload = std::move(joined);
    }
    // The outer optional says whether the id was outstanding, the inner one whether somebody waits
    // for the reply. The sender is moved out under the lock and used after it.
    std::optional<std::optional<ReplySender>> entry;
    {
      auto state = s_.shared->lock();
      if (auto it = state->pending.find(id); it != state->pending.end()) {
        entry = std::move(it->second);
        state->pending.erase(it);
      }
    }
    if (!entry) {
      log(support::kLogDetail, [&] { return "tev: reply to " + std::to_string(id) + ", which is not outstanding"; });
      return;
    }
    if (!*entry) return; // a Ping's answer
    (*entry)->send(std::move(message)); // a waiter that gave up drops it
    wake();
  }

  void handle_event(Frame message) {
    auto reading = read_event(message.service, message.opcode, message.status, message.message, message.payload.bytes());
    message.payload.clear();
    if (auto* unknown = std::get_if<UnknownEvent>(&reading)) {
      log(support::kLogDetail, [&] {
        return "tev: event " + std::string(ipc::enum_name(unknown->service)) + " " + std::to_string(unknown->opcode) +
               " not known; ignored";
      });
      return;
    }
    if (auto* bad = std::get_if<UndecodableEvent>(&reading)) {
      log(support::kLogWarn, [&] {
        return "tev: event " + std::string(bad->name) + " does not decode (" + bad->error.text() + "); ignored";
      });
      return;
    }
    if (auto* debug = std::get_if<DebugEvent>(&reading)) {
      log(support::kLogDetail, [&] {
        return std::string(std::holds_alternative<DebugEvent::Stopped>(debug->value) ? "tev: event Stopped"
                                                                                      : "tev: event DebugEnded");
      });
      route_debug_event(std::move(*debug));
      return;
    }
    auto& event = std::get<HostEvent>(reading);
    // Does not stop the loop. It only changes how a later Default ending is reported: as
    // ServerEnds instead of BySystem.
    if (std::holds_alternative<HostEvent::ServerEnding>(event.value)) s_.server_ending = true;
    log(support::kLogDetail, [&] {
      if (auto* changed = std::get_if<HostEvent::SpooledFileChanged>(&event.value))
        return "tev: event SpooledFileChanged " + std::string(spool_change_name(changed->change));
      if (std::holds_alternative<MessageArrived>(event.value)) return std::string("tev: event MessageArrived");
      return "tev: event " + host_event_text(event);
    });
    s_.shared->lock()->events.push_back(std::move(event));
    wake();
  }

  void route_debug_event(DebugEvent event) {
    {
      auto state = s_.shared->lock();
      if (!state->debug_sender) {
        // With no listener, events are parked up to the limit; past it the new event is dropped
        // and the older ones stay.
        if (state->debug_events.size() >= kMaxParkedDebugEvents)
          log(support::kLogDetail, [] { return std::string("tev: Debug event with no session listening; dropped"); });
        else
          state->debug_events.push_back(std::move(event));
      } else if (!state->debug_sender->send(std::move(event))) {
        // The receiver is gone. Without a sender, later events are parked for the next session.
        state->debug_sender.reset();
      }
    }
    wake();
  }

  // Only the Default ending looks at server_ending, so a close by the program or a bad frame keeps
  // its own reason even after the host announced its end.
  CloseReason reason() const {
    switch (ending_) {
    case Ending::ByProgram: return {CloseReason::ByProgram{}};
    case Ending::Unreadable: return {CloseReason::UnreadableFrame{unreadable_text_}};
    case Ending::Oversized: return {CloseReason::OversizedReply{oversized_id_}};
    default:
      if (s_.server_ending) return {CloseReason::ServerEnds{}};
      return {CloseReason::BySystem{}};
    }
  }

  // Step 6: the closing steps.
  void close() {
    CloseReason why = reason();
    s_.transport->shutdown();
    std::size_t waiting = 0;
    {
      auto state = s_.shared->lock();
      // Pings have an empty waiter and are left out of the count.
      for (const auto& [id, waiter] : state->pending)
        if (waiter) ++waiting;
    }
    // A close that leaves requests without their replies is worth the user's eye; a quiet one
    // (a sign-off, a replaced connection) is a detail line.
    log(waiting > 0 ? support::kLogInfo : support::kLogDetail, [&] {
      std::string detail = s_.close_text.empty() ? "" : "; " + s_.close_text;
      return "tev: " + s_.label + ": connection closed " + why.text() + detail + "; " + std::to_string(waiting) +
             " request(s) outstanding";
    });
    body_ = support::SecretBytes();
    support::wipe(prefix_.data(), prefix_.size());
    std::unordered_map<std::uint32_t, std::optional<ReplySender>, IdHash> waiters;
    support::Sender<DebugEvent> debug;
    {
      auto state = s_.shared->lock();
      // A reason that is already set stays. It is stored before the waiters are dropped, so a
      // thread woken by its disconnected channel can find it.
      if (!state->close_reason) state->close_reason = std::move(why);
      waiters.swap(state->pending);
      if (state->debug_sender) debug = std::move(*state->debug_sender);
      state->debug_sender.reset();
    }
    // Dropped outside the lock: each waiter then sees its channel disconnected.
    waiters.clear();
    debug.reset();
    wake();
  }

  IoThreadState& s_;
  std::array<std::uint8_t, 4> prefix_{};
  std::size_t prefix_have_ = 0;
  support::SecretBytes body_; // the body of the frame in progress, sized to it
  std::size_t body_have_ = 0;
  Ending ending_ = Ending::None;
  std::string unreadable_text_;
  std::uint32_t oversized_id_ = 0;
};

} // namespace

// IoThread refers to state, so its block ends before the parts of state are released. The local
// copy of shared outlives them and lets mark_finished come last, after the transport and the
// thread's network state are gone.
void io_thread(IoThreadState state) {
  {
    IoThread thread(state);
    thread.run();
  }
  auto shared = state.shared;
  // The rest of the state goes first: the queued frames, the maps, the transport.
  state.outbound = OutboundReceiver();
  state.partial_replies.clear();
  state.transport.reset();
  state.wake_hook = nullptr;
  state.shared.reset();
  net::release_thread_state();
  shared->mark_finished();
}

} // namespace tev
