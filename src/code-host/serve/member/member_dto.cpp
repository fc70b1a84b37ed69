#include "code-host/serve/member/member_dto.hpp"

#include <bit>
#include <cstdint>

namespace codehost::member {

json::Value line_json(MemberLine line) {
  // Built member by member so that the texts move rather than copy: a read can hold many lines.
  json::Object members;
  members.reserve(3);
  members.push_back(json::Member{"date", json::Value(std::move(line.date))});
  members.push_back(json::Member{"seq", json::Value(std::move(line.seq))});
  members.push_back(json::Member{"text", json::Value(std::move(line.text))});
  return json::Value(std::move(members));
}

json::Value entry_json(const tev::MemberEntry& entry) {
  // The host sends the stamps as 8 bytes that it means as signed numbers.
  return json::Value::object({{"changed", static_cast<long long>(std::bit_cast<std::int64_t>(entry.changed))},
                              {"created", static_cast<long long>(std::bit_cast<std::int64_t>(entry.created))},
                              {"member", entry.member},
                              {"records", static_cast<unsigned long long>(entry.records)},
                              {"text", entry.text},
                              {"type", entry.type}});
}

json::Value entries_json(const std::vector<tev::MemberEntry>& entries) {
  json::Array items;
  items.reserve(entries.size());
  for (const auto& entry : entries) items.push_back(entry_json(entry));
  return json::Value(std::move(items));
}

json::Value content_json(MemberContent content) {
  json::Array lines;
  lines.reserve(content.lines.size());
  for (MemberLine& line : content.lines) lines.push_back(line_json(std::move(line)));
  json::Value out = json::Value::object({{"ccsid", static_cast<unsigned>(content.ccsid)},
                                         {"text", std::move(content.text)},
                                         {"type", std::move(content.type)},
                                         {"width", static_cast<unsigned>(content.width)}});
  out.set("lines", json::Value(std::move(lines))); // moved in: a list of pairs would copy it
  return out;
}

} // namespace codehost::member
