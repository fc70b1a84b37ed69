#include "tev-client/protocol/host_record_text.hpp"

namespace tev {

namespace {

void write_text(TextForm& out, const std::string& v) { out.text(v); }
void write_text(TextForm& out, const ipc::MessageKey& v) { out.bytes(v); }

template <class T> void write_text(TextForm& out, const std::optional<T>& v) {
  if (!v) return out.none();
  out.some_open();
  write_text(out, *v);
  out.some_close();
}

// Writes `name: value` inside an open record.
template <class T> void put(TextForm& out, std::string_view name, const T& value) {
  out.field(name);
  write_text(out, value);
}

} // namespace

void write_text(TextForm& out, const ipc::JobId& v) {
  out.open("JobId");
  put(out, "name", v.name);
  put(out, "user", v.user);
  put(out, "number", v.number);
  out.close();
}

void write_text(TextForm& out, const ipc::ObjectName& v) {
  out.open("ObjectName");
  put(out, "library", v.library);
  put(out, "name", v.name);
  out.close();
}

void write_text(TextForm& out, const ipc::SpooledFileId& v) {
  out.open("SpooledFileId");
  put(out, "job", v.job);
  put(out, "file", v.file);
  out.field("number");
  out.number(std::uint64_t(v.number));
  out.close();
}

void write_text(TextForm& out, const ipc::SpooledFile& v) {
  out.open("SpooledFile");
  put(out, "id", v.id);
  put(out, "status", v.status);
  put(out, "outq", v.outq);
  put(out, "user", v.user);
  put(out, "user_data", v.user_data);
  put(out, "form_type", v.form_type);
  put(out, "device_type", v.device_type);
  out.field("pages");
  out.number(std::uint64_t(v.pages));
  out.field("copies");
  out.number(std::uint64_t(v.copies));
  out.field("size");
  out.number(std::uint64_t(v.size));
  out.field("created");
  out.number(std::int64_t(v.created));
  out.close();
}

void write_text(TextForm& out, ipc::SpoolStatus v) { out.word(ipc::enum_name(v)); }
void write_text(TextForm& out, ipc::DeviceType v) { out.word(ipc::enum_name(v)); }
void write_text(TextForm& out, ipc::MessageType v) { out.word(ipc::enum_name(v)); }
void write_text(TextForm& out, Status v) { out.word(status_name(v)); }

void write_text(TextForm& out, const ipc::SpoolTarget& v) {
  if (auto* q = std::get_if<ipc::SpoolTarget::Queue>(&v.value)) {
    out.open("Queue");
    put(out, "outq", q->outq);
  } else {
    out.open("User");
    put(out, "profile", std::get<ipc::SpoolTarget::User>(v.value).profile);
  }
  out.close();
}

void write_text(TextForm& out, const ipc::MessageQueue& v) {
  if (std::holds_alternative<ipc::MessageQueue::Own>(v.value)) return out.word("Own");
  if (std::holds_alternative<ipc::MessageQueue::SystemOperator>(v.value)) return out.word("SystemOperator");
  out.open("Named");
  put(out, "queue", std::get<ipc::MessageQueue::Named>(v.value).queue);
  out.close();
}

void write_text(TextForm& out, const ipc::QueuedMessage& v) {
  out.open("QueuedMessage");
  put(out, "key", v.key);
  put(out, "id", v.id);
  put(out, "kind", v.kind);
  out.field("severity");
  out.number(std::uint64_t(v.severity));
  put(out, "text", v.text);
  put(out, "help", v.help);
  out.field("sent");
  out.number(std::int64_t(v.sent));
  put(out, "from_user", v.from_user);
  put(out, "from_job", v.from_job);
  out.field("needs_reply");
  out.boolean(v.needs_reply);
  put(out, "reply", v.reply);
  put(out, "answers", v.answers);
  out.close();
}

void write_text(TextForm& out, const ServerMessage& v) {
  out.open("ServerMessage");
  put(out, "id", v.id);
  out.field("severity");
  out.number(std::uint64_t(v.severity));
  out.field("data");
  out.bytes(v.data);
  put(out, "text", v.text);
  put(out, "help", v.help);
  out.close();
}

} // namespace tev
