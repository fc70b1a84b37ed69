/*
 * Each connection runs serve on its own thread, which alternates between writing what waits in
 * that connection's outbox and reading one frame, recording it and passing it to answer. Answers,
 * events and raw bytes are only queued; serve does the socket writes. An answer comes from a
 * scripted step first, then from the areas, then from the model. One mutex, lock_, guards the
 * model, scripts, records, tokens and every Peer's queues. It is not recursive, so it is released
 * before areas are called and before write_reply.
 */
#include "testhost/tev_host.hpp"

#include <algorithm>
#include <utility>

#include "ipc/wire.hpp"
#include "testhost/host_socket.hpp"
#include "tev-client/conn/hello_reply.hpp"

namespace testhost {

namespace {

// Tries every kind from 0 up to the count and compares service and opcode; nullopt means no known
// kind has that pair, which later leads to InvalidRequest.
std::optional<tev::RequestKind> kind_of(tev::Service service, std::uint16_t opcode) {
  for (std::size_t k = 0; k < tev::kRequestKindCount; ++k) {
    auto kind = static_cast<tev::RequestKind>(k);
    const auto& info = tev::request_kind_info(kind);
    if (info.service == service && info.opcode == opcode) return kind;
  }
  return std::nullopt;
}

// Copies the encoded record out of its secret buffer into a plain vector, the payload type of
// ScriptedReply.
template <class T> Bytes encoded(const T& value) {
  auto secret = ipc::encode_record(value);
  return Bytes(secret.bytes().begin(), secret.bytes().end());
}

// Request bodies above this size are read into the connection's reused buffer.
constexpr std::size_t kLargeBody = 65536;

ScriptedReply ok(Bytes payload = {}) { return ScriptedReply{tev::Status::Ok, std::nullopt, std::move(payload), 1}; }

ScriptedReply refused(tev::Status status, std::string id, std::string text) {
  return ScriptedReply{status, tev::ServerMessage{std::move(id), 40, {}, std::move(text), {}}, {}, 1};
}

} // namespace

// Adds connection - 1 to the number and keeps six digits: first number 123456 gives 123456 for
// connection 1 and 123457 for connection 2. Characters that are not digits count as 0.
ipc::JobId connection_job(const ipc::JobId& first, std::size_t connection) {
  ipc::JobId job = first;
  unsigned long number = 0;
  for (char c : first.number) number = number * 10 + static_cast<unsigned long>(c >= '0' && c <= '9' ? c - '0' : 0);
  // The modulo wraps after 999999; adding 1000000 and cutting off the leading 1 keeps the zeros,
  // so 42 becomes 1000042 and then 000042.
  number = (number + connection - 1) % 1000000;
  job.number = std::to_string(1000000 + number).substr(1);
  return job;
}

TevModel::TevModel() {
  session.number = 1;
  session.description = "signed on";
  session.code = 37;
  session.detail1 = "QGPL";
  session.detail2 = "QSYS";
  session.detail3 = "*USRPRF";
  session.details = {"QGPL", "QTEMP"};
  system = tev::SystemInfo{"TESTHOST", "Orvex", "V1R2M0", "10-ABCDE", 1234, {{"model", "T100", ""}, {"cpu", "2", ""}}};
  job = tev::JobInfo{ipc::JobId{"QZTEVSRV", "QUSER", "123456"}, "serving"};
}

// State of one connection. Other threads reach it through peers_, so its queues and flags are
// touched only under lock_; id is set before the peer is published and stays fixed.
struct TevHost::Peer {
  std::size_t id = 0;
  std::deque<support::SecretBytes> outbox; // encoded frames, sent in order
  std::vector<std::pair<std::shared_ptr<ReplyGate>, std::deque<support::SecretBytes>>> held; // answers kept back
  std::map<std::uint32_t, tev::Frame> awaiting_cancel;                        // by request id
  std::vector<std::pair<std::chrono::steady_clock::time_point, support::SecretBytes>> scheduled; // an area's later frames
  bool drop = false;
  std::optional<tev::SessionToken> token; // the session signed on or resumed on this connection
};

// The TLS host is created last because it accepts connections at once, and the handler they run
// needs the finished model.
TevHost::TevHost(TevModel model, const Identity* identity) : model_(std::move(model)) {
  if (model_.services.empty())
    for (std::uint8_t s = 0; s < 12; ++s) model_.services.push_back(static_cast<tev::Service>(s));
  HostOptions options;
  options.identity = identity;
  options.handler = [this](HostConnection& c) { serve(c); };
  host_ = std::make_unique<TestHost>(std::move(options));
}

// Joins the connection threads while the members that serve uses still exist.
TevHost::~TevHost() { host_->stop(); }

// The edit runs with lock_ held, so it must not call other methods of this host that lock, or it
// would deadlock.
void TevHost::change(const std::function<void(TevModel&)>& edit) {
  std::lock_guard l(lock_);
  edit(model_);
}

// Steps queue per kind and not per connection: the first matching request on whichever connection
// takes the front one.
void TevHost::script(tev::RequestKind kind, ScriptStep step) {
  std::lock_guard l(lock_);
  scripts_[kind].push_back(std::move(step));
}

void TevHost::busy(tev::RequestKind kind, int times) {
  for (int i = 0; i < times; ++i) script(kind, ScriptedReply{tev::Status::Busy, std::nullopt, {}, 1});
}

// The caller and the queued step share the gate; if the caller loses its pointer without releasing
// it, the answer stays held.
std::shared_ptr<ReplyGate> TevHost::hold(tev::RequestKind kind) {
  auto gate = std::make_shared<ReplyGate>();
  script(kind, HoldBack{gate});
  return gate;
}

// issued_ is left alone, so issued_token still finds old tokens and the next token is still
// derived from the full count.
void TevHost::expire_sessions() {
  std::lock_guard l(lock_);
  live_tokens_.clear();
}

void TevHost::send_event(const tev::Frame& event) {
  auto bytes = tev::encode_frame(event);
  send_raw(Bytes(bytes->bytes().begin(), bytes->bytes().end()));
}

// Each peer gets a copy of its own, since its serve loop consumes the outbox. A connection opened
// later does not see these bytes.
void TevHost::send_raw(Bytes bytes) {
  std::lock_guard l(lock_);
  for (auto& peer : peers_) peer->outbox.emplace_back(std::span<const std::uint8_t>(bytes));
}

void TevHost::add_area(std::shared_ptr<HostArea> area) {
  // Areas call this from outside the serve loop's locking, so it takes lock_ itself; an area must
  // therefore never be called with lock_ held.
  area->send_later([this](std::size_t connection, std::vector<tev::Frame> frames, std::chrono::milliseconds delay) {
    // The due time is fixed before waiting for the lock, so contention does not lengthen the
    // delay.
    const auto due = std::chrono::steady_clock::now() + delay;
    std::lock_guard l(lock_);
    auto peer = std::ranges::find_if(peers_, [&](const auto& p) { return p->id == connection; });
    // The connection has ended meanwhile; its late frames are discarded.
    if (peer == peers_.end()) return;
    for (const auto& f : frames)
      if (auto bytes = tev::encode_frame(f)) (*peer)->scheduled.emplace_back(due, std::move(*bytes));
  });
  std::lock_guard l(lock_);
  areas_.push_back(std::move(area));
}

// Only sets a flag; each serve loop sends what is already in its outbox and then ends without the
// close notification.
void TevHost::drop_connections() {
  std::lock_guard l(lock_);
  for (auto& peer : peers_) peer->drop = true;
}

std::vector<ReceivedFrame> TevHost::received() const {
  std::lock_guard l(lock_);
  return received_;
}

std::vector<ReceivedFrame> TevHost::requests() const {
  std::vector<ReceivedFrame> out;
  for (auto& r : received())
    if (!(r.frame.kind == tev::FrameKind::Request && r.frame.service == tev::Service::Connection && r.frame.opcode == 2))
      out.push_back(std::move(r));
  return out;
}

// The predicate is tested at once and then after each recorded frame, with lock_ held, so it must
// use only the vector it is given. A frame is recorded before it is answered, so true does not
// mean that the answer has been sent.
bool TevHost::wait_for(const std::function<bool(const std::vector<ReceivedFrame>&)>& done,
                       std::chrono::milliseconds limit) const {
  std::unique_lock l(lock_);
  return changed_.wait_for(l, limit, [&] { return done(received_); });
}

// Counts a ChangePassword that issued a token as well; at() throws std::out_of_range when fewer
// than n + 1 tokens exist.
tev::SessionToken TevHost::issued_token(std::size_t n) const {
  std::lock_guard l(lock_);
  return issued_.at(n);
}

std::optional<std::string> TevHost::session_user(const tev::SessionToken& token) const {
  std::lock_guard l(lock_);
  auto live = std::ranges::find_if(live_tokens_, [&](const auto& t) { return t.first == token; });
  if (live == live_tokens_.end()) return std::nullopt;
  return live->second;
}

// Runs until the client leaves, a write fails, a drop is asked for, the length is too large or the
// host stops.
void TevHost::serve(HostConnection& connection) {
  auto peer = std::make_shared<Peer>();
  {
    std::lock_guard l(lock_);
    peer->id = next_connection_++;
    peers_.push_back(peer);
  }
  const sock::Handle fd = SSL_get_fd(connection.ssl());
  // The bodies of large requests (file chunks), one at a time.
  auto bodies = support::BufferShelf::create(4 + 2 * tev::kMaxFrameBody, 1);
  // The received frame whose answer the next write carries, by its index in received_ (none:
  // npos).
  constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::size_t answering = npos;
  for (;;) {
    std::deque<support::SecretBytes> out;
    bool drop = false;
    {
      std::lock_guard l(lock_);
      // Moves answers whose gate has opened to the outbox. A closed gate is stepped over, so it
      // does not block answers held after it.
      for (auto it = peer->held.begin(); it != peer->held.end();) {
        if (!it->first->released()) {
          ++it;
          continue;
        }
        for (auto& bytes : it->second) peer->outbox.push_back(std::move(bytes));
        it = peer->held.erase(it);
      }
      // Later frames that are due, in the order they were given.
      const auto now = std::chrono::steady_clock::now();
      for (auto it = peer->scheduled.begin(); it != peer->scheduled.end();) {
        if (it->first > now) {
          ++it;
          continue;
        }
        peer->outbox.push_back(std::move(it->second));
        it = peer->scheduled.erase(it);
      }
      // Takes the whole outbox so that the slow TLS writes run without the lock. The drop flag is
      // read under the same lock, so frames queued before the drop still go out.
      out.swap(peer->outbox);
      drop = peer->drop;
    }
    bool written = true;
    const auto began = std::chrono::steady_clock::now();
    // After the first failed send the rest are skipped; a single flush then pushes out the whole
    // batch.
    for (const auto& bytes : out) written = written && connection.send(bytes.view());
    written = written && (out.empty() || connection.flush());
    // Only the first write after a frame is timed as its answer; resetting the index keeps later
    // events from overwriting those times.
    if (!out.empty() && answering != npos) {
      const auto ended = std::chrono::steady_clock::now();
      std::lock_guard l(lock_);
      received_[answering].answer_began = began;
      received_[answering].answer_ended = ended;
      answering = npos;
    }
    if (drop) {
      connection.drop_without_close_notify();
      break;
    }
    if (!written || connection.stopping()) break;
    // Records the client sent are buffered inside the TLS layer, where the socket shows nothing.
    if (!SSL_has_pending(connection.ssl())) {
      // The bounded wait returns to the top of the loop, where frames queued by other threads,
      // opened gates and due frames are picked up even while the client is quiet.
      if (!sock::readable_within(fd, 5)) continue;
    }
    std::uint8_t prefix[4];
    if (!connection.read_exact(reinterpret_cast<char*>(prefix), 4)) break;
    // The length is little-endian and does not count the prefix: bytes 00 01 00 00 mean a body of
    // 256 bytes.
    std::uint32_t length = prefix[0] | prefix[1] << 8 | prefix[2] << 16 | std::uint32_t(prefix[3]) << 24;
    // Checked before any buffer is sized by it; a larger length ends the connection and the frame
    // is not recorded.
    if (length > 2 * tev::kMaxFrameBody) break;
    // The body is read into a buffer of its own and decoded where it lies; a large one's buffer
    // comes back to the shelf once the request is answered.
    support::SecretBytes body = length > kLargeBody ? bodies->take() : support::SecretBytes();
    body.extend(length);
    if (!connection.read_exact(reinterpret_cast<char*>(body.data()), length)) break;
    const auto arrived = std::chrono::steady_clock::now();
    bool keep_payload = false;
    {
      std::lock_guard l(lock_);
      // Read anew for each frame, since a test may switch it through change while connections are
      // open.
      keep_payload = model_.record_payloads;
    }
    Bytes bytes;
    // The raw bytes must be copied here, because decoding takes the body over.
    if (keep_payload) {
      bytes.assign(prefix, prefix + 4);
      bytes.insert(bytes.end(), body.data(), body.data() + body.size());
    }
    auto frame = tev::decode_message(std::move(body));
    {
      ReceivedFrame record{peer->id, std::move(bytes), {}, arrived, {}, {}};
      if (frame) {
        // The record gets a copy, with or without the payload, because answer still needs the
        // complete frame.
        if (keep_payload) record.frame = *frame;
        else record.frame = tev::Frame{frame->kind, frame->id, frame->service, frame->opcode, frame->flags, frame->status, frame->message, {}};
      }
      if (!keep_payload) record.bytes.assign(prefix, prefix + 4);
      std::lock_guard l(lock_);
      received_.push_back(std::move(record));
      // An index rather than a reference, since other connections append to received_ and may make
      // it reallocate. Entries are never removed, so the index stays valid.
      answering = received_.size() - 1;
    }
    changed_.notify_all();
    // A frame that does not decode is recorded but gets no answer, and the connection goes on.
    if (frame) answer(*peer, *frame);
  }
  std::vector<std::shared_ptr<HostArea>> areas;
  {
    std::lock_guard l(lock_);
    // The peer is removed before the areas hear of the end, so frames they schedule from then on
    // find no connection.
    std::erase(peers_, peer);
    areas = areas_;
  }
  for (const auto& area : areas) area->ended(peer->id);
}

// Queues the answer to one frame and writes nothing to the socket. With scripted false the script
// queue is left untouched, which HoldBack relies on.
void TevHost::answer(Peer& peer, const tev::Frame& request, bool scripted) {
  if (request.kind == tev::FrameKind::Cancel) {
    std::optional<tev::Frame> waiting;
    {
      std::lock_guard l(lock_);
      if (auto it = peer.awaiting_cancel.find(request.id); it != peer.awaiting_cancel.end()) {
        waiting = std::move(it->second);
        peer.awaiting_cancel.erase(it);
      }
    }
    if (waiting) {
      // The reply is built from the stored request, so it carries that request's service and
      // opcode and not the cancel's.
      write_reply(peer, *waiting, ScriptedReply{tev::Status::Cancelled, std::nullopt, {}, 1});
      return;
    }
    std::vector<std::shared_ptr<HostArea>> areas;
    {
      std::lock_guard l(lock_);
      areas = areas_;
    }
    // The first area that returns frames settles the cancel, even if the list is empty. If none
    // does, the cancel is ignored.
    for (const auto& area : areas) {
      auto frames = area->cancel(peer.id, request.id);
      if (!frames) continue;
      std::lock_guard l(lock_);
      for (const auto& f : *frames)
        if (auto bytes = tev::encode_frame(f)) peer.outbox.push_back(std::move(*bytes));
      return;
    }
    return;
  }
  if (request.kind != tev::FrameKind::Request) return;
  auto kind = kind_of(request.service, request.opcode);
  std::optional<ScriptStep> step;
  {
    std::lock_guard l(lock_);
    if (kind && scripted) {
      auto& queue = scripts_[*kind];
      if (!queue.empty()) {
        step = std::move(queue.front());
        queue.pop_front();
      }
    }
  }
  // Areas are asked only about known kinds without a scripted step; nullopt passes the request on
  // to the next area.
  if (!step && kind) {
    std::vector<std::shared_ptr<HostArea>> areas;
    {
      std::lock_guard l(lock_);
      areas = areas_;
    }
    for (const auto& area : areas) {
      auto frames = area->answer(peer.id, *kind, request);
      if (!frames) continue;
      std::lock_guard l(lock_);
      for (auto& f : *frames)
        if (auto bytes = tev::encode_frame(std::move(f))) peer.outbox.push_back(std::move(*bytes));
      return;
    }
  }
  // The built-in answer. The lambda runs at once and holds lock_ only until it returns, so
  // write_reply can lock again afterwards.
  if (!step) step = ScriptStep{[&]() -> ScriptedReply {
    std::lock_guard l(lock_);
    ipc::Reader r(request.payload.bytes());
    using K = tev::RequestKind;
    // An unknown request is mapped to TelnetTicket, which has no case here and so ends in the
    // default, InvalidRequest.
    switch (kind.value_or(K::TelnetTicket)) {
    case K::Hello: {
      std::uint16_t min = r.u16(), max = r.u16();
      tev::HelloReply hello;
      // Without a fixed version the larger offered number wins, capped at 9: an offer of 3 to 5
      // gives 5, and 3 to 12 gives 9. A version set in the model is used whatever was offered.
      hello.version = model_.version.value_or(std::min<std::uint16_t>(std::max(min, max), 9));
      hello.system_name = model_.system_name;
      hello.system_release = model_.system_release;
      hello.services = model_.services;
      hello.texts = model_.hello_texts;
      hello.sign_on_methods = {ipc::SignOnMethod::Password};
      return ok(encoded(hello));
    }
    case K::Ping: return ok();
    case K::SignOn:
    case K::ChangePassword: {
      std::string user = r.text(), password = r.text();
      std::string fresh = kind == K::ChangePassword ? r.text() : "";
      auto known = model_.passwords.find(user);
      // A body cut short, an unknown user and a wrong password all get the same refusal, and no
      // token is issued.
      if (r.failed() || known == model_.passwords.end() || known->second != password)
        return refused(tev::Status::SignOnFailed, "CPF1107", "Password not correct for user profile " + user + ".");
      if (kind == K::ChangePassword) known->second = fresh;
      tev::SignOnRecord record = model_.session;
      record.user = user;
      // A sign-on always makes a new token and leaves earlier ones live; a password change keeps
      // the connection's token if it has one.
      if (!peer.token || kind == K::SignOn) {
        std::array<std::uint8_t, 32> bytes{};
        // With seed 0xA0 the first token is A0, A1 up to BF and the second A1 up to C0. Sums wrap
        // at 256, so a token repeats after 256 issues.
        for (std::size_t i = 0; i < bytes.size(); ++i)
          bytes[i] = static_cast<std::uint8_t>(model_.token_seed + issued_.size() + i);
        peer.token = tev::SessionToken(bytes);
        issued_.push_back(*peer.token);
        live_tokens_.emplace_back(*peer.token, user);
      }
      record.token = *peer.token;
      return ok(encoded(record));
    }
    case K::Resume: {
      auto raw = r.raw(32);
      if (raw.size() != 32) return ScriptedReply{tev::Status::InvalidRequest, std::nullopt, {}, 1};
      tev::SessionToken token(raw.first<32>());
      auto live = std::ranges::find_if(live_tokens_, [&](const auto& t) { return t.first == token; });
      if (live == live_tokens_.end()) return ScriptedReply{tev::Status::SessionExpired, std::nullopt, {}, 1};
      // The token stays live and is not used up, so the same session can be resumed on several
      // connections.
      peer.token = token;
      tev::SignOnRecord record = model_.session;
      record.user = live->second;
      record.token = token;
      return ok(encoded(record));
    }
    case K::SignOff:
      // Ends the session for every connection that shares the token; without a session the answer
      // is still Ok.
      if (peer.token) std::erase_if(live_tokens_, [&](const auto& t) { return t.first == *peer.token; });
      peer.token.reset();
      return ok();
    case K::SystemInfo: return ok(encoded(model_.system));
    case K::JobInfo: {
      tev::JobInfo info = model_.job;
      if (model_.job_per_connection) info.job = connection_job(model_.job.job, peer.id);
      return ok(encoded(info));
    }
    default: return ScriptedReply{tev::Status::InvalidRequest, std::nullopt, {}, 1};
    }
  }()};
  // Silence matches no branch below, so nothing is queued for it.
  if (auto* reply = std::get_if<ScriptedReply>(&*step)) {
    write_reply(peer, request, *reply);
  } else if (auto* raw = std::get_if<RawBytes>(&*step)) {
    std::lock_guard l(lock_);
    peer.outbox.emplace_back(std::span<const std::uint8_t>(raw->bytes));
  } else if (std::holds_alternative<DropConnection>(*step)) {
    std::lock_guard l(lock_);
    // The connection does not end here: serve first sends what the outbox already holds.
    peer.drop = true;
  } else if (std::holds_alternative<UntilCancel>(*step)) {
    std::lock_guard l(lock_);
    peer.awaiting_cancel.emplace(request.id, request);
  } else if (auto* hold = std::get_if<HoldBack>(&*step)) {
    // The usual answer goes to an outbox of its own, kept until the gate opens.
    std::deque<support::SecretBytes> before;
    {
      std::lock_guard l(lock_);
      // Sets aside frames already waiting, so that the nested call fills an empty outbox with just
      // this answer.
      before.swap(peer.outbox);
    }
    // Passing false keeps the next scripted step of this kind for a later request; areas and the
    // model still answer.
    answer(peer, request, false);
    std::lock_guard l(lock_);
    peer.held.emplace_back(hold->gate, std::exchange(peer.outbox, std::move(before)));
  }
}

// All parts are queued under one lock, so no event can fall between them. An empty payload still
// gives a reply, and parts of 0 counts as 1.
void TevHost::write_reply(Peer& peer, const tev::Frame& request, const ScriptedReply& reply) {
  std::size_t parts = std::max<std::size_t>(reply.parts, 1);
  // Rounds up so that the parts cover the payload: 10 bytes in 4 parts make chunks of 3, 3, 3 and
  // 1.
  std::size_t chunk = (reply.payload.size() + parts - 1) / parts;
  std::lock_guard l(lock_);
  for (std::size_t i = 0; i < parts; ++i) {
    tev::Frame f;
    f.kind = tev::FrameKind::Reply;
    f.id = request.id;
    f.service = request.service;
    f.opcode = request.opcode;
    f.status = reply.status;
    bool last = i + 1 == parts;
    f.flags = last ? 0 : tev::kMoreParts;
    if (last) f.message = reply.message;
    // Clamped because rounding up can use up the payload early: 5 bytes in 4 parts give 2, 2, 1
    // and an empty last part, whose start would otherwise be 6.
    std::size_t from = std::min(reply.payload.size(), i * chunk);
    std::size_t to = last ? reply.payload.size() : std::min(reply.payload.size(), from + chunk);
    f.payload.append(std::span<const std::uint8_t>(reply.payload).subspan(from, to - from));
    auto bytes = tev::encode_frame(std::move(f));
    peer.outbox.push_back(std::move(*bytes));
  }
}

} // namespace testhost
