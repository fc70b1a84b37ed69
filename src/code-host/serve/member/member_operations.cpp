/*
 * Runs the checks and conversions of a member operation, then its develop call. The order is the
 * same throughout: names are trimmed and tested, any lines are parsed, and only then is
 * with_session called with the required version and a lambda that makes the call. A refused
 * request thus never reaches the session. The lambdas borrow the checked values and the request,
 * which are locals of the operation and must outlive the call.
 */
#include "code-host/serve/member/member_operations.hpp"

#include "code-host/serve/params.hpp"
#include "code-host/serve/session_use.hpp"
#include "tev-client/protocol/list_page.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

// The order library, file, member decides which key an error names: with file and member both
// empty, the answer is "file is empty".
std::expected<tev::MemberName, rpc::RpcError> check_member_ref(std::string_view library, std::string_view file,
                                                               std::string_view member) {
  auto kept_library = trimmed_name("library", library);
  if (!kept_library) return std::unexpected(std::move(kept_library.error()));
  auto kept_file = trimmed_name("file", file);
  if (!kept_file) return std::unexpected(std::move(kept_file.error()));
  auto kept_member = trimmed_name("member", member);
  if (!kept_member) return std::unexpected(std::move(kept_member.error()));
  return tev::MemberName{std::move(*kept_library), std::move(*kept_file), std::move(*kept_member)};
}

std::expected<std::vector<tev::MemberEntry>, rpc::RpcError> session_list_members(ServeState& state,
                                                                                 ListMembersRequest request) {
  auto library = trimmed_name("library", request.library);
  if (!library) return std::unexpected(std::move(library.error()));
  auto file = trimmed_name("file", request.file);
  if (!file) return std::unexpected(std::move(file.error()));
  // A missing pattern becomes an empty text, and the offset of 0 is only a start value: the lambda
  // below sets it for every page.
  tev::MemberFilter filter{std::move(*library), std::move(*file), std::move(request.pattern).value_or(""), 0,
                           tev::kPageSize};
  // The paging runs inside the lambda, so all pages belong to one use of the session; a
  // with_session for each page could let another call change the member list in between.
  return with_session(state, request.name, kMemberVersion, [&](Backend& backend) {
    return tev::gather_pages<tev::MemberEntry>([&](std::uint32_t offset) {
      filter.offset = offset;
      return backend.development().list_members(filter);
    });
  });
}

std::expected<MemberContent, rpc::RpcError> session_read_member(ServeState& state, ReadMemberRequest request) {
  auto name = check_member_ref(request.library, request.file, request.member);
  if (!name) return std::unexpected(std::move(name.error()));
  auto read = with_session(state, request.name, kMemberVersion,
                           [&](Backend& backend) { return backend.development().read_member(*name, request.lock); });
  if (!read) return std::unexpected(std::move(read.error()));
  // Converted after the session is released.
  return MemberContent{std::move(read->type), std::move(read->text), read->width, read->ccsid,
                       to_member_lines(std::move(read->lines))};
}

std::expected<std::uint32_t, rpc::RpcError> session_write_member(ServeState& state, WriteMemberRequest request) {
  auto name = check_member_ref(request.library, request.file, request.member);
  if (!name) return std::unexpected(std::move(name.error()));
  // Consumes request.lines; only the name and the renumber flag of the request are used after
  // this.
  auto lines = to_host_lines(std::move(request.lines));
  if (!lines) return std::unexpected(std::move(lines.error()));
  tev::WriteOptions options;
  options.renumber = request.renumber;
  return with_session(state, request.name, kMemberVersion,
                      [&](Backend& backend) { return backend.development().write_member(*name, *lines, options); });
}

std::expected<void, rpc::RpcError> session_unlock_member(ServeState& state, UnlockMemberRequest request) {
  auto name = check_member_ref(request.library, request.file, request.member);
  if (!name) return std::unexpected(std::move(name.error()));
  return with_session(state, request.name, kMemberVersion,
                      [&](Backend& backend) { return backend.development().unlock_member(*name); });
}

std::expected<void, rpc::RpcError> session_create_member(ServeState& state, CreateMemberRequest request) {
  auto name = check_member_ref(request.library, request.file, request.member);
  if (!name) return std::unexpected(std::move(name.error()));
  // The trimmed type is what goes out, so " RPGLE " is sent as RPGLE; an empty text is not
  // refused.
  auto type = trimmed_name("type", request.type);
  if (!type) return std::unexpected(std::move(type.error()));
  return with_session(state, request.name, kMemberVersion, [&](Backend& backend) {
    return backend.development().create_member(*name, *type, request.text);
  });
}

// An empty type is not refused here as it is in create: none and an empty text are different
// values, and both are passed on.
std::expected<void, rpc::RpcError> session_change_member(ServeState& state, ChangeMemberRequest request) {
  auto name = check_member_ref(request.library, request.file, request.member);
  if (!name) return std::unexpected(std::move(name.error()));
  return with_session(state, request.name, kMemberVersion, [&](Backend& backend) {
    return backend.development().change_member(*name, request.type, request.text);
  });
}

} // namespace codehost
