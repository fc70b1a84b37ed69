/*
 * Answers the member requests of the editor. Each handler decodes its parameters, and a fault
 * there ends it before anything else runs. List, read, write, unlock, create and change then move
 * the decoded texts into a request record for a session operation, which does its own checks;
 * delete, rename and copy check the references here and make the develop call themselves through
 * with_session. Results become JSON, or null where the host only acts, and errors pass on
 * unchanged.
 */
#include "code-host/serve/member/member_methods.hpp"

#include "code-host/serve/member/member_dto.hpp"
#include "code-host/serve/member/member_operations.hpp"
#include "code-host/serve/member/member_params.hpp"
#include "code-host/serve/params.hpp"
#include "code-host/serve/session_use.hpp"
#include "tev-client/session/host_backend.hpp"

namespace codehost {

namespace {

// JSON null for an operation that only acts on the host.
rpc::HandlerResult done(std::expected<void, rpc::RpcError> outcome) {
  // Success has no value to carry, so only a refusal needs moving on.
  if (!outcome) return std::unexpected(std::move(outcome.error()));
  return json::Value();
}

// Unpacks decoded keys for the same check that the session operations run, so delete, rename and
// copy refuse a reference in the same words as read or write.
std::expected<tev::MemberName, rpc::RpcError> checked(const json::MemberKeys& ref) {
  return check_member_ref(ref.library, ref.file, ref.member);
}

} // namespace

rpc::HandlerResult member_list(ServeState& state, json::Value params) {
  auto p = decode_params(params, member::read_list_params);
  if (!p) return std::unexpected(std::move(p.error()));
  auto entries = session_list_members(
      state, ListMembersRequest{std::move(p->name), std::move(p->library), std::move(p->file), std::move(p->pattern)});
  if (!entries) return std::unexpected(std::move(entries.error()));
  return member::entries_json(*entries);
}

// The lock flag goes along with the read itself, not as a call of its own; the content is then
// moved into JSON.
rpc::HandlerResult member_read(ServeState& state, json::Value params) {
  auto p = decode_params(params, member::read_read_params);
  if (!p) return std::unexpected(std::move(p.error()));
  auto content = session_read_member(state, ReadMemberRequest{std::move(p->name), std::move(p->ref.library),
                                                              std::move(p->ref.file), std::move(p->ref.member), p->lock});
  if (!content) return std::unexpected(std::move(content.error()));
  return member::content_json(std::move(*content));
}

// Answers with the count the host reports, not the number of lines received. A malformed sequence
// number or date gets past the decoder and is refused by the session operation.
rpc::HandlerResult member_write(ServeState& state, json::Value params) {
  auto p = decode_params(params, member::read_write_params);
  if (!p) return std::unexpected(std::move(p.error()));
  auto count = session_write_member(state, WriteMemberRequest{std::move(p->name), std::move(p->ref.library),
                                                              std::move(p->ref.file), std::move(p->ref.member),
                                                              std::move(p->lines), p->renumber});
  if (!count) return std::unexpected(std::move(count.error()));
  return json::Value::object({{"lines", static_cast<unsigned long long>(*count)}});
}

// Shares its parameter reader with delete: a session name and one reference are enough.
rpc::HandlerResult member_unlock(ServeState& state, json::Value params) {
  auto p = decode_params(params, member::read_member_params);
  if (!p) return std::unexpected(std::move(p.error()));
  return done(session_unlock_member(state, UnlockMemberRequest{std::move(p->name), std::move(p->ref.library),
                                                               std::move(p->ref.file), std::move(p->ref.member)}));
}

rpc::HandlerResult member_create(ServeState& state, json::Value params) {
  auto p = decode_params(params, member::read_create_params);
  if (!p) return std::unexpected(std::move(p.error()));
  return done(session_create_member(state, CreateMemberRequest{std::move(p->name), std::move(p->ref.library),
                                                               std::move(p->ref.file), std::move(p->ref.member),
                                                               std::move(p->type), std::move(p->text)}));
}

// Unlike in create, type and text may each be none here, and the session operation trims neither.
rpc::HandlerResult member_change_text(ServeState& state, json::Value params) {
  auto p = decode_params(params, member::read_change_params);
  if (!p) return std::unexpected(std::move(p.error()));
  return done(session_change_member(state, ChangeMemberRequest{std::move(p->name), std::move(p->ref.library),
                                                               std::move(p->ref.file), std::move(p->ref.member),
                                                               std::move(p->type), std::move(p->text)}));
}

rpc::HandlerResult member_delete(ServeState& state, json::Value params) {
  auto p = decode_params(params, member::read_member_params);
  if (!p) return std::unexpected(std::move(p.error()));
  // The reference is checked before with_session is called, so an empty part is refused without
  // touching the session.
  auto name = checked(p->ref);
  if (!name) return std::unexpected(std::move(name.error()));
  return done(with_session(state, p->name, kMemberVersion,
                           [&](Backend& backend) { return backend.development().delete_member(*name); }));
}

rpc::HandlerResult member_rename(ServeState& state, json::Value params) {
  auto p = decode_params(params, member::read_rename_params);
  if (!p) return std::unexpected(std::move(p.error()));
  auto name = checked(p->ref);
  if (!name) return std::unexpected(std::move(name.error()));
  // Only the member part changes: library and file come from the checked reference, and the new
  // name gets the same trimming and empty test, under the key newName.
  auto new_name = trimmed_name("newName", p->new_name);
  if (!new_name) return std::unexpected(std::move(new_name.error()));
  return done(with_session(state, p->name, kMemberVersion,
                           [&](Backend& backend) { return backend.development().rename_member(*name, *new_name); }));
}

rpc::HandlerResult member_copy(ServeState& state, json::Value params) {
  auto p = decode_params(params, member::read_copy_params);
  if (!p) return std::unexpected(std::move(p.error()));
  // The source is checked before the target, so when both have an empty part the answer is about
  // the source.
  auto from = checked(p->from);
  if (!from) return std::unexpected(std::move(from.error()));
  auto to = checked(p->to);
  if (!to) return std::unexpected(std::move(to.error()));
  return done(with_session(state, p->name, kMemberVersion, [&](Backend& backend) {
    return backend.development().copy_member(*from, *to, p->replace);
  }));
}

} // namespace codehost
