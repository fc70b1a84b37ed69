// The session layer's operations on source members: the member reference check and six
// operations (list, read, write, unlock, create, change) that each run their own checks first,
// then one develop call on the named session through with_session (TEV version 8). The member
// methods and deployment call them with request records they build themselves, and get back
// what a member method answers: the result, or the same error.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code-host/serve/member/member_lines.hpp"
#include "code-host/serve/serve_state.hpp"
#include "host-rpc/rpc_error.hpp"
#include "tev-client/develop/catalogue_records.hpp"
#include "tev-client/develop/member_records.hpp"

namespace codehost {

// The TEV version every member operation needs.
inline constexpr std::uint16_t kMemberVersion = 8;

// Library, file and member trimmed of white space at both ends, case kept, nothing else checked;
// the first one left empty gives -32602 "<key> is empty".
std::expected<tev::MemberName, rpc::RpcError> check_member_ref(std::string_view library, std::string_view file,
                                                               std::string_view member);

// A texts-only result of a read: the host's attributes, and the lines in the editor's form.
struct MemberContent {
  std::string type;
  std::string text;
  std::uint16_t width = 0;
  std::uint16_t ccsid = 0;
  std::vector<MemberLine> lines;
  friend bool operator==(const MemberContent&, const MemberContent&) = default;
};

struct ListMembersRequest {
  std::string name;
  std::string library;
  std::string file;
  std::optional<std::string> pattern; // passed as given; none is the empty text
};

struct ReadMemberRequest {
  std::string name;
  std::string library;
  std::string file;
  std::string member;
  bool lock = false;
};

struct WriteMemberRequest {
  std::string name;
  std::string library;
  std::string file;
  std::string member;
  std::vector<MemberLine> lines;
  bool renumber = false;
};

struct UnlockMemberRequest {
  std::string name;
  std::string library;
  std::string file;
  std::string member;
};

struct CreateMemberRequest {
  std::string name;
  std::string library;
  std::string file;
  std::string member;
  std::string type; // trimmed; must not be left empty
  std::string text; // sent as given
};

struct ChangeMemberRequest {
  std::string name;
  std::string library;
  std::string file;
  std::string member;
  std::optional<std::string> type; // each sent as given, none sent as none
  std::optional<std::string> text;
};

// Every member of the file that matches the pattern, in the host's order, however many pages
// of 500 that takes; all pages under the one hold of the session. Checks library and file only.
std::expected<std::vector<tev::MemberEntry>, rpc::RpcError> session_list_members(ServeState& state,
                                                                                 ListMembersRequest request);
// The whole member; with `lock` the host also locks it for the session.
std::expected<MemberContent, rpc::RpcError> session_read_member(ServeState& state, ReadMemberRequest request);
// Replaces the member's lines with these, converted before the session is looked up (the first
// refused line decides, and nothing is sent); gives the host's count.
std::expected<std::uint32_t, rpc::RpcError> session_write_member(ServeState& state, WriteMemberRequest request);
std::expected<void, rpc::RpcError> session_unlock_member(ServeState& state, UnlockMemberRequest request);
// Checks the reference, then "type is empty".
std::expected<void, rpc::RpcError> session_create_member(ServeState& state, CreateMemberRequest request);
std::expected<void, rpc::RpcError> session_change_member(ServeState& state, ChangeMemberRequest request);

} // namespace codehost
