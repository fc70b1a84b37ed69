#include "tev-client/work/watch_target.hpp"

#include "tev-client/protocol/host_record_text.hpp"

namespace tev {

namespace {
bool is_queue(const WatchTarget& target) { return std::holds_alternative<ipc::MessageQueue>(target.value); }
} // namespace

RequestKind watch_kind(const WatchTarget& target) {
  return is_queue(target) ? RequestKind::WatchQueue : RequestKind::WatchSpool;
}

RequestKind unwatch_kind(const WatchTarget& target) {
  return is_queue(target) ? RequestKind::UnwatchQueue : RequestKind::UnwatchSpool;
}

std::string watch_target_text(const WatchTarget& target, bool alternate) {
  std::string payload = std::visit([&](const auto& v) { return text_form(v, alternate); }, target.value);
  std::string out = is_queue(target) ? "Queue(" : "Spool(";
  if (!alternate) return out + payload + ")";
  out += "\n    ";
  for (char c : payload) {
    out.push_back(c);
    if (c == '\n') out.append("    ");
  }
  return out + ",\n)";
}

} // namespace tev
