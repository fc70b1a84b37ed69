// The params records of the member methods, with their readers. The records that name one member
// take its library, file and member as keys of their own object, after their own members, and
// refuse the array form; member.list and member.copy also take an array in member order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "code-host/serve/member/member_lines.hpp"
#include "support/json_decode.hpp"

namespace codehost::member {

// A line of member.write: {seq, date, text} or exactly [seq, date, text].
json::Decoded<MemberLine> read_line_dto(json::Value& value);

// member.read.
struct ReadParams {
  std::string name;
  bool lock = false;
  json::MemberKeys ref;
};
json::Decoded<ReadParams> read_read_params(json::Value& params);

// member.write.
struct WriteParams {
  std::string name;
  std::vector<MemberLine> lines;
  bool renumber = false;
  json::MemberKeys ref;
};
json::Decoded<WriteParams> read_write_params(json::Value& params);

// member.list: {name, library, file, pattern} or 3 or 4 elements; a null pattern is none.
struct ListParams {
  std::string name;
  std::string library;
  std::string file;
  std::optional<std::string> pattern;
};
json::Decoded<ListParams> read_list_params(json::Value& params);

// member.unlock and member.delete.
struct MemberParams {
  std::string name;
  json::MemberKeys ref;
};
json::Decoded<MemberParams> read_member_params(json::Value& params);

// member.create; an absent text is the empty text.
struct CreateParams {
  std::string name;
  std::string type;
  std::string text;
  json::MemberKeys ref;
};
json::Decoded<CreateParams> read_create_params(json::Value& params);

// member.changeText; a null type or text is none.
struct ChangeParams {
  std::string name;
  std::optional<std::string> type;
  std::optional<std::string> text;
  json::MemberKeys ref;
};
json::Decoded<ChangeParams> read_change_params(json::Value& params);

// member.rename.
struct RenameParams {
  std::string name;
  std::string new_name;
  json::MemberKeys ref;
};
json::Decoded<RenameParams> read_rename_params(json::Value& params);

// One member of member.copy: {library, file, member} or [library, file, member].
json::Decoded<json::MemberKeys> read_member_ref_dto(json::Value& value);

// member.copy: {name, from, to, replace} or 3 or 4 elements; an absent replace is false.
struct CopyParams {
  std::string name;
  json::MemberKeys from;
  json::MemberKeys to;
  bool replace = false;
};
json::Decoded<CopyParams> read_copy_params(json::Value& params);

} // namespace codehost::member
