// The text forms of the host identity records, enumerations, server messages and statuses, for
// the host client's diagnostic lines: text_form(value) or text_form(value, true) for the
// alternate, one-field-per-line form.
#pragma once

#include <string>

#include "ipc/host_enums.hpp"
#include "ipc/identity.hpp"
#include "ipc/message_queue.hpp"
#include "ipc/queued_message.hpp"
#include "ipc/spool_target.hpp"
#include "ipc/spooled_file.hpp"
#include "tev-client/protocol/server_message.hpp"
#include "tev-client/protocol/status.hpp"
#include "tev-client/protocol/text_form.hpp"

namespace tev {

void write_text(TextForm& out, const ipc::JobId& v);
void write_text(TextForm& out, const ipc::ObjectName& v);
void write_text(TextForm& out, const ipc::SpooledFileId& v);
void write_text(TextForm& out, const ipc::SpooledFile& v);
void write_text(TextForm& out, ipc::SpoolStatus v);
void write_text(TextForm& out, ipc::DeviceType v);
void write_text(TextForm& out, const ipc::SpoolTarget& v);
void write_text(TextForm& out, const ipc::MessageQueue& v);
void write_text(TextForm& out, ipc::MessageType v);
void write_text(TextForm& out, const ipc::QueuedMessage& v);
void write_text(TextForm& out, const ServerMessage& v);
void write_text(TextForm& out, Status v);

template <class T> std::string text_form(const T& value, bool alternate = false) {
  TextForm out(alternate);
  write_text(out, value);
  return out.str();
}

} // namespace tev
