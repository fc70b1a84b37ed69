// The JSON forms of the member records the editor receives: a line {seq, date, text}, a member
// entry of member.list and the result of member.read.
#pragma once

#include <vector>

#include "code-host/serve/member/member_operations.hpp"
#include "support/json.hpp"
#include "tev-client/develop/catalogue_records.hpp"

namespace codehost::member {

json::Value line_json(MemberLine line);
// {changed, created, member, records, text, type}; the stamps as the host's signed numbers.
json::Value entry_json(const tev::MemberEntry& entry);
json::Value entries_json(const std::vector<tev::MemberEntry>& entries);
// {ccsid, lines, text, type, width}.
json::Value content_json(MemberContent content);

} // namespace codehost::member
