/*
 * Turns entry records and change tokens into the JSON values and text that callers see.
 */
#include "code-host/serve/ifs/ifs_json.hpp"

#include <variant>

namespace codehost {

// The "m" keeps the two kinds of token apart when their numbers agree: a stamp of 5 gives "5", a
// modification time of 5 gives "m5".
std::string change_token_text(const tev::ChangeToken& token) {
  if (auto* stamp = std::get_if<tev::ChangeToken::Stamp>(&token.value)) return std::to_string(stamp->value);
  return "m" + std::to_string(std::get<tev::ChangeToken::Modified>(token.value).value);
}

std::string_view entry_kind_word(ipc::EntryKind kind) {
  switch (kind) {
  case ipc::EntryKind::File: return "file";
  case ipc::EntryKind::Directory: return "directory";
  case ipc::EntryKind::Symlink: return "symlink";
  // Other leaves the switch for the shared return, which also covers a value outside the
  // enumeration.
  case ipc::EntryKind::Other: break;
  }
  return "other";
}

json::Value entry_json(const tev::IfsEntry& entry) {
  json::Value out = json::Value::object({
      {"name", entry.name},
      {"kind", entry_kind_word(entry.kind)},
      {"size", static_cast<unsigned long long>(entry.size)},
      {"modified", static_cast<long long>(entry.modified)},
      {"owner", entry.owner},
      {"ccsid", static_cast<unsigned>(entry.ccsid)},
  });
  if (entry.target) out.set("target", *entry.target);
  return out;
}

} // namespace codehost
