// The JSON forms of IFS entries and the text of a change token, as ifs.info, ifs.list,
// ifs.readText, ifs.writeText and the session-layer lookup give them to their callers.
#pragma once

#include <string>

#include "support/json.hpp"
#include "tev-client/ifs/ifs_records.hpp"

namespace codehost {

// The stamp in decimal, or "m" and the modification time in decimal ("m-5").
std::string change_token_text(const tev::ChangeToken& token);

// "file", "directory", "symlink" or "other".
std::string_view entry_kind_word(ipc::EntryKind kind);

// {name, kind, size, modified, owner, ccsid, target}; target is left out when the entry has none.
json::Value entry_json(const tev::IfsEntry& entry);

} // namespace codehost
