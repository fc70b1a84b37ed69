// The params records of deploy.member and deploy.path, with their readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/json_decode.hpp"

namespace codehost::deploy {

// deploy.member: an object only, {name, type, text, lines, expect} and the member reference keys
// after them; an absent text is the empty text, a null expect is none.
struct MemberParams {
  std::string name;
  std::string type;
  std::string text;
  std::vector<std::string> lines;
  std::optional<std::int64_t> expect; // the member's changed stamp as the editor last saw it
  json::MemberKeys ref;
};
json::Decoded<MemberParams> read_member_params(json::Value& params);

// deploy.path: {name, from, path, ccsid, expect, transfer} or an array of three to six of them;
// null stands for an absent ccsid, expect or transfer.
struct PathParams {
  std::string name;
  std::string from; // the local file
  std::string path; // the host stream file, as given
  std::optional<std::uint16_t> ccsid;
  std::optional<std::string> expect; // the change token the editor last saw
  std::optional<std::string> transfer;
};
json::Decoded<PathParams> read_path_params(json::Value& params);

} // namespace codehost::deploy
