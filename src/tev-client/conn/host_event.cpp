/*
 * Turns event frames into typed events and typed events into log text. read_event picks the event
 * from the service and opcode, then either fills it from the frame header or hands the payload to
 * decode_payload, which uses the Wire decoders above it. The outcome is a host event, a debug
 * event, or one of two failure readings, so the caller decides what to do with a bad frame.
 * host_event_text goes the other way and covers host events, not debug events.
 */
#include "tev-client/conn/host_event.hpp"

#include "ipc/wire.hpp"
#include "tev-client/protocol/host_record_text.hpp"
#include "tev-client/protocol/text_form.hpp"

namespace ipc {

void Wire<tev::StopReason>::encode(Writer& w, const tev::StopReason& v) {
  // The tag is the alternative's position in the variant, so reordering StopReason's alternatives
  // changes the wire form and breaks the match with the switch in decode.
  w.u8(static_cast<std::uint8_t>(v.value.index()));
  if (auto* e = std::get_if<tev::StopReason::Exception>(&v.value)) ipc::encode(w, e->message);
}

tev::StopReason Wire<tev::StopReason>::decode(Reader& r) {
  std::uint8_t tag = r.u8();
  // Without this check the value left by a failed read would be taken for a real tag or reported
  // as an unknown one.
  if (r.failed()) return {};
  switch (tag) {
  case 0: return {tev::StopReason::Breakpoint{}};
  case 1: return {tev::StopReason::Step{}};
  case 2: return {tev::StopReason::Entry{}};
  case 3: return {tev::StopReason::Exception{ipc::decode<tev::ServerMessage>(r)}};
  case 4: return {tev::StopReason::ProgramEnd{}};
  // The value returned here holds Breakpoint, the first alternative; only the reader's failure
  // tells it from a real Breakpoint.
  default: r.fail_unknown_tag(tag, "StopReason"); return {};
  }
}

void Wire<tev::StopPlace>::encode(Writer& w, const tev::StopPlace& v) {
  ipc::encode(w, v.program);
  w.text(v.module);
  w.text(v.procedure);
  w.u32(v.line);
  w.u32(v.statement);
  ipc::encode(w, v.view);
}

tev::StopPlace Wire<tev::StopPlace>::decode(Reader& r) {
  tev::StopPlace v;
  v.program = ipc::decode<ObjectName>(r);
  v.module = r.text();
  v.procedure = r.text();
  v.line = r.u32();
  v.statement = r.u32();
  v.view = ipc::decode<View>(r);
  return v;
}

void Wire<tev::MessageArrived>::encode(Writer& w, const tev::MessageArrived& v) {
  ipc::encode(w, v.queue);
  ipc::encode(w, v.message);
}

tev::MessageArrived Wire<tev::MessageArrived>::decode(Reader& r) {
  tev::MessageArrived v;
  v.queue = ipc::decode<MessageQueue>(r);
  v.message = ipc::decode<QueuedMessage>(r);
  return v;
}

void Wire<tev::HostEvent::SpooledFileChanged>::encode(Writer& w, const tev::HostEvent::SpooledFileChanged& v) {
  ipc::encode(w, v.target);
  ipc::encode(w, v.change);
  ipc::encode(w, v.file);
  // The id is written even when file is empty, so the event still names its spooled file.
  ipc::encode(w, v.id);
}

tev::HostEvent::SpooledFileChanged Wire<tev::HostEvent::SpooledFileChanged>::decode(Reader& r) {
  tev::HostEvent::SpooledFileChanged v;
  v.target = ipc::decode<SpoolTarget>(r);
  v.change = ipc::decode<tev::SpoolChange>(r);
  v.file = ipc::decode<std::optional<SpooledFile>>(r);
  v.id = ipc::decode<SpooledFileId>(r);
  return v;
}

void Wire<tev::DebugEvent::Stopped>::encode(Writer& w, const tev::DebugEvent::Stopped& v) {
  ipc::encode(w, v.job);
  ipc::encode(w, v.reason);
  ipc::encode(w, v.place);
}

tev::DebugEvent::Stopped Wire<tev::DebugEvent::Stopped>::decode(Reader& r) {
  tev::DebugEvent::Stopped v;
  v.job = ipc::decode<JobId>(r);
  v.reason = ipc::decode<tev::StopReason>(r);
  v.place = ipc::decode<tev::StopPlace>(r);
  return v;
}

} // namespace ipc

namespace tev {

namespace {

// Numbering starts here for every service handled below, so an opcode means nothing without its
// service: 100 is Stopped for Debug but MessageArrived for Messages.
constexpr std::uint16_t kFirstEventOpcode = 100;

// Decodes the payload as a T and lets wrap put it into the right event type. UndecodableEvent
// keeps name as a view, so callers must pass text that outlives the reading, such as a literal.
template <class T, class Wrap>
EventReading decode_payload(std::string_view name, std::span<const std::uint8_t> payload, Wrap wrap) {
  auto value = ipc::decode_record<T>(payload);
  if (!value) return UndecodableEvent{name, value.error()};
  return wrap(std::move(*value));
}

} // namespace

EventReading read_event(Service service, std::uint16_t opcode, Status status,
                        const std::optional<ServerMessage>& message, std::span<const std::uint8_t> payload) {
  // A known service with an unlisted opcode breaks out to the UnknownEvent at the end: Debug with
  // 101 is DebugEnded, while Spool with 101 is unknown.
  switch (service) {
  case Service::Connection:
    if (opcode == kFirstEventOpcode) return HostEvent{HostEvent::ServerEnding{message}};
    break;
  case Service::SignOn:
    if (opcode == kFirstEventOpcode) return HostEvent{HostEvent::SessionEnded{status, message}};
    break;
  case Service::Spool:
    if (opcode == kFirstEventOpcode)
      return decode_payload<HostEvent::SpooledFileChanged>("SpooledFileChanged", payload,
                                                           [](auto v) { return HostEvent{std::move(v)}; });
    break;
  case Service::Messages:
    if (opcode == kFirstEventOpcode)
      return decode_payload<MessageArrived>("MessageArrived", payload, [](auto v) { return HostEvent{std::move(v)}; });
    break;
  case Service::Debug:
    if (opcode == kFirstEventOpcode)
      return decode_payload<DebugEvent::Stopped>("Stopped", payload, [](auto v) { return DebugEvent{std::move(v)}; });
    // DebugEnded takes its optional message from the payload, unlike ServerEnding and
    // SessionEnded, which take theirs from the header.
    if (opcode == kFirstEventOpcode + 1)
      return decode_payload<std::optional<ServerMessage>>(
          "DebugEnded", payload, [](auto v) { return DebugEvent{DebugEvent::DebugEnded{std::move(v)}}; });
    break;
  default:
    break;
  }
  return UnknownEvent{service, opcode};
}

std::string_view event_name(const HostEvent& event) {
  // Indexed by the variant's position, so the names must stay in the order of HostEvent's
  // alternatives.
  static constexpr std::string_view names[] = {"ServerEnding", "SessionEnded", "MessageArrived", "SpooledFileChanged"};
  return names[event.value.index()];
}

std::string_view spool_change_name(SpoolChange change) { return ipc::enum_name(change); }

namespace {

template <class T> void write_optional(TextForm& out, const std::optional<T>& v) {
  if (!v) return out.none();
  out.some_open();
  write_text(out, *v);
  out.some_close();
}

// The visitor behind host_event_text. A new alternative in HostEvent needs an overload here, or
// std::visit does not compile.
struct EventText {
  TextForm& out;
  void operator()(const HostEvent::ServerEnding& e) const {
    out.word("ServerEnding(");
    write_optional(out, e.message);
    out.word(")");
  }
  void operator()(const HostEvent::SessionEnded& e) const {
    out.open("SessionEnded");
    out.field("status");
    write_text(out, e.status);
    out.field("message");
    write_optional(out, e.message);
    out.close();
  }
  void operator()(const MessageArrived& e) const {
    // The name appears twice on purpose of the format: once for the alternative, once for the
    // struct inside it.
    out.word("MessageArrived(");
    out.open("MessageArrived");
    out.field("queue");
    write_text(out, e.queue);
    out.field("message");
    write_text(out, e.message);
    out.close();
    out.word(")");
  }
  void operator()(const HostEvent::SpooledFileChanged& e) const {
    out.open("SpooledFileChanged");
    out.field("target");
    write_text(out, e.target);
    out.field("change");
    out.word(spool_change_name(e.change));
    out.field("file");
    write_optional(out, e.file);
    out.field("id");
    write_text(out, e.id);
    out.close();
  }
};

} // namespace

std::string host_event_text(const HostEvent& event) {
  TextForm out;
  std::visit(EventText{out}, event.value);
  return out.str();
}

} // namespace tev
