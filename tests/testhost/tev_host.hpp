// The TEV protocol side of the test host: a host that answers Hello, SignOn, SignOff, Resume,
// ChangePassword, Ping, SystemInfo and JobInfo from an in-memory model, answers any request as a
// test scripts it (Busy on demand, silence, a reply in parts, raw bytes, a dropped connection),
// sends events, and records every frame it receives as bytes.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "testhost/host_area.hpp"
#include "testhost/test_host.hpp"
#include "tev-client/protocol/frame.hpp"
#include "tev-client/protocol/request_kind.hpp"
#include "tev-client/session/sign_on_record.hpp"
#include "tev-client/session/system_info.hpp"

namespace testhost {

using Bytes = std::vector<std::uint8_t>;

// One answer to one request.
struct ScriptedReply {
  tev::Status status = tev::Status::Ok;
  std::optional<tev::ServerMessage> message;
  Bytes payload;
  std::size_t parts = 1; // the payload split over this many reply parts
};
struct Silence {};        // no answer at all
struct DropConnection {}; // the TCP stream ends without a TLS close notification
struct RawBytes {         // these bytes instead of an answer
  Bytes bytes;
};
// Opens a held-back answer: until release(), the host keeps it (and the connection goes on).
class ReplyGate {
public:
  void release() { open_ = true; }
  bool released() const { return open_; }

private:
  std::atomic<bool> open_{false};
};
struct HoldBack { // the usual answer, sent only once the gate is released
  std::shared_ptr<ReplyGate> gate;
};
struct UntilCancel {}; // no answer until the cancel for this request arrives, then Cancelled
using ScriptStep = std::variant<ScriptedReply, Silence, DropConnection, RawBytes, HoldBack, UntilCancel>;

struct TevModel {
  // The version the host chooses; none: the highest one offered, at most 9.
  std::optional<std::uint16_t> version;
  std::vector<tev::Service> services; // empty at construction: all twelve
  std::string system_name = "TESTHOST";
  std::string system_release = "V1R2M0";
  std::vector<std::string> hello_texts{"TEV test host"};
  std::map<std::string, std::string> passwords{{"DEVELOPER", "secret"}}; // user profile -> password
  tev::SignOnRecord session;          // answered to a sign-on; token and user filled per sign-on
  std::uint8_t token_seed = 0xA0;     // tokens are seed, seed+1, ... in their first byte
  tev::SystemInfo system;
  tev::JobInfo job;
  // Each connection is served by a job of its own (connection_job), as the debugger's are;
  // otherwise every connection answers `job`.
  bool job_per_connection = false;
  // False: received frames are recorded without their payload (ReceivedFrame::bytes holds only
  // the length prefix), so a long run of large requests does not pile up their bytes.
  bool record_payloads = true;
  TevModel();
};

// The job that serves connection `connection` (1 for the first): the model's job, its number
// counted on by one for each later connection.
ipc::JobId connection_job(const ipc::JobId& first, std::size_t connection);

struct ReceivedFrame {
  using Instant = std::chrono::steady_clock::time_point;
  std::size_t connection = 0; // 1 for the first connection the host accepted
  Bytes bytes;                // the whole frame, length prefix included
  tev::Frame frame;           // decoded (a frame that does not decode is recorded with kind Request, id 0)
  Instant arrived{};          // when the host had read the whole frame
  // When the host began and ended writing what it sent next on the connection (the answer to
  // this frame, as far as one was written before the next frame arrived); unset otherwise.
  Instant answer_began{};
  Instant answer_ended{};
};

class TevHost {
public:
  explicit TevHost(TevModel model = {}, const Identity* identity = nullptr);
  ~TevHost();
  TevHost(const TevHost&) = delete;
  TevHost& operator=(const TevHost&) = delete;

  std::uint16_t port() const { return host_->port(); }
  std::size_t connections() const { return host_->handshakes_completed(); }

  // Changes the model under the host's lock.
  void change(const std::function<void(TevModel&)>& edit);
  // The next request of this kind gets this step instead of the model's answer; steps queue.
  void script(tev::RequestKind kind, ScriptStep step);
  void busy(tev::RequestKind kind, int times);
  // The next request of this kind is answered as usual, but only once the gate is released.
  std::shared_ptr<ReplyGate> hold(tev::RequestKind kind);
  // Every token is forgotten: a Resume is answered SessionExpired.
  void expire_sessions();

  // To every open connection.
  void send_event(const tev::Frame& event);
  void send_raw(Bytes bytes);
  void drop_connections();

  // An area of the model that answers its own request kinds (after any scripted step, before the
  // built-in answers); areas are asked in the order they were added.
  void add_area(std::shared_ptr<HostArea> area);

  std::vector<ReceivedFrame> received() const;
  // The received frames of requests (and cancels) other than Ping.
  std::vector<ReceivedFrame> requests() const;
  // Waits until `done` holds for the received frames; false after `limit`.
  bool wait_for(const std::function<bool(const std::vector<ReceivedFrame>&)>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

  // The token of the n-th sign-on (0 first) as the host issued it.
  tev::SessionToken issued_token(std::size_t n) const;
  // The user whose live session the token opens (signed on, not signed off or expired).
  std::optional<std::string> session_user(const tev::SessionToken& token) const;

private:
  struct Peer;
  void serve(HostConnection& connection);
  void answer(Peer& peer, const tev::Frame& request, bool scripted = true);
  std::vector<tev::Frame> model_answer(const tev::Frame& request);
  void write_reply(Peer& peer, const tev::Frame& request, const ScriptedReply& reply);

  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  TevModel model_;
  std::map<tev::RequestKind, std::deque<ScriptStep>> scripts_;
  std::vector<ReceivedFrame> received_;
  std::vector<std::shared_ptr<Peer>> peers_;
  std::vector<tev::SessionToken> issued_;
  std::vector<std::pair<tev::SessionToken, std::string>> live_tokens_; // with the session's user
  std::size_t next_connection_ = 1;
  std::vector<std::shared_ptr<HostArea>> areas_;
  std::unique_ptr<TestHost> host_;
};

} // namespace testhost
