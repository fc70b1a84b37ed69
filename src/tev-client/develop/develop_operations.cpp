/*
 * Turns each development operation into requests on the session and gives back the decoded reply
 * or the HostError that stopped it. Member changes go through change, which runs one exchange and
 * expects no data, and catalogue queries and read_member go through query, which may run its
 * exchange a second time. The library list requests send and wait in separate steps. write_member
 * stands apart: it sends several requests that belong together and must stay on one connection.
 */
#include "tev-client/develop/develop_operations.hpp"

#include "tev-client/conn/exchange.hpp"

namespace tev::develop {

namespace {

// Uses run_once because after a lost connection nobody here can tell whether the host had already
// made the change. Sending a DeleteMember again, for instance, could report a failure for a member
// that the first request did remove.
std::expected<void, HostError> change(HostSession& session, RequestKind kind, const PayloadWriter& payload) {
  return session.run_once([&](ConnectionRecord& c) { return request_status(c, kind, payload); });
}

// The payload writer may be called for more than one attempt, so it must write the same bytes each
// time and must not move from what it captures. T is the record that the reply is decoded into.
template <class T> std::expected<T, HostError> query(HostSession& session, RequestKind kind, const PayloadWriter& payload) {
  return session.with_second_attempt(kind, [&](ConnectionRecord& c) { return request_as<T>(c, kind, payload); });
}

// Sends once and waits the connection's whole reply time-out; the host events are taken between
// sending and waiting.
std::expected<HostLibraryList, HostError> library_list_once(HostSession& session, RequestKind kind,
                                                            support::SecretBytes payload) {
  return session.run_once([&](ConnectionRecord& c) -> std::expected<HostLibraryList, HostError> {
    // The payload is moved into the request, so this lambda is good for one run only; it must not
    // be handed to with_second_attempt as it stands.
    auto sent = send_request(c, kind, std::move(payload));
    // Taken before the result of the send is looked at, so that events are collected after a
    // failed send too.
    session.take_session_events();
    if (!sent) return std::unexpected(std::move(sent.error()));
    auto reply = std::move(*sent).await_reply(c.reply_timeout());
    if (!reply) return std::unexpected(std::move(reply.error()));
    return read_reply<HostLibraryList>(std::move(*reply));
  });
}

} // namespace

std::expected<HostLibraryList, HostError> get_library_list(HostSession& session) {
  return library_list_once(session, RequestKind::GetLibraryList, {});
}

std::expected<HostLibraryList, HostError> set_library_list(HostSession& session, const LibraryListUpdate& update) {
  // Encoded before the exchange starts, since library_list_once takes finished bytes and not a
  // payload writer. The reply has the same form as that of GetLibraryList, including the system
  // part that the update has no field for.
  return library_list_once(session, RequestKind::SetLibraryList, ipc::encode_record(update));
}

std::expected<ListPage<LibraryEntry>, HostError> list_libraries(HostSession& session, const LibraryFilter& filter) {
  return query<ListPage<LibraryEntry>>(session, RequestKind::ListLibraries,
                                       [&](ipc::Writer& w) { ipc::encode(w, filter); });
}

std::expected<ListPage<ObjectEntry>, HostError> list_objects(HostSession& session, const ObjectFilter& filter) {
  return query<ListPage<ObjectEntry>>(session, RequestKind::ListObjects, [&](ipc::Writer& w) { ipc::encode(w, filter); });
}

std::expected<std::vector<ObjectProperty>, HostError> describe_object(HostSession& session, const ipc::ObjectName& object,
                                                                      std::string_view type) {
  // Built outside the lambda, so that a second attempt encodes the same query. The type is copied
  // because ObjectQuery owns its texts.
  ObjectQuery q{object.library, object.name, std::string(type)};
  return query<std::vector<ObjectProperty>>(session, RequestKind::DescribeObject, [&](ipc::Writer& w) { ipc::encode(w, q); });
}

std::expected<ListPage<MemberEntry>, HostError> list_members(HostSession& session, const MemberFilter& filter) {
  return query<ListPage<MemberEntry>>(session, RequestKind::ListMembers, [&](ipc::Writer& w) { ipc::encode(w, filter); });
}

std::expected<MemberContent, HostError> read_member(HostSession& session, const MemberName& member, bool lock) {
  // The payload is the member's address followed by the lock flag. A second attempt repeats both,
  // so it asks for the lock again as well.
  return query<MemberContent>(session, RequestKind::ReadMember, [&](ipc::Writer& w) {
    ipc::encode(w, member);
    w.boolean(lock);
  });
}

std::expected<std::uint32_t, HostError> write_member(HostSession& session, const MemberName& member,
                                                     const std::vector<SourceLine>& lines, const WriteOptions& options) {
  // All parts are cut before the first is sent, so a record that is too long ends the write while
  // the host has seen nothing of it.
  auto parts = cut_member_parts(member, lines, options);
  if (!parts) return std::unexpected(std::move(parts.error()));
  auto send = [&](ConnectionRecord& c, const WriteMemberPart& part) {
    return request_as<std::uint32_t>(c, RequestKind::WriteMember, [&](ipc::Writer& w) { ipc::encode(w, part); });
  };
  // Overwritten by each reply, so with three parts the caller gets the third number. There is at
  // least one part even without records, so the returned value always comes from the host.
  std::uint32_t answer = 0;
  for (std::size_t i = 0; i < parts->size(); ++i) {
    const WriteMemberPart& part = (*parts)[i];
    std::expected<std::uint32_t, HostError> result;
    // Only the first part goes through run_once. With three parts, i = 0 takes this branch, and i
    // = 1 and i = 2 use the connection the session then holds.
    if (i == 0) {
      result = session.run_once([&](ConnectionRecord& c) { return send(c, part); });
    } else {
      // A later part stays on the connection of the first: a new connection would be a new host
      // job, which holds none of the parts sent so far.
      session.take_session_events();
      // Asked for anew for every later part, after the events are taken, so no pointer is kept
      // from one part to the next. No connection, or a closed one, ends the write with the
      // remaining parts unsent.
      ConnectionRecord* c = session.connection();
      if (!c) return std::unexpected(HostError::Closed{CloseReason{CloseReason::BySystem{}}});
      if (auto reason = c->closed()) return std::unexpected(HostError::Closed{*reason});
      result = send(*c, part);
      // Comes before the result is checked, so that events are also taken when this part failed.
      session.take_session_events();
    }
    if (!result) return std::unexpected(std::move(result.error()));
    answer = *result;
    // Each part's copy of the records goes as soon as it is sent.
    (*parts)[i] = WriteMemberPart{};
  }
  return answer;
}

std::expected<void, HostError> unlock_member(HostSession& session, const MemberName& member) {
  return change(session, RequestKind::UnlockMember, [&](ipc::Writer& w) { ipc::encode(w, member); });
}

std::expected<void, HostError> create_member(HostSession& session, const MemberName& member, std::string_view type,
                                             std::string_view text) {
  // No record type describes this payload: the order of the three writes is the wire order, and a
  // swap of type and text would still encode.
  return change(session, RequestKind::CreateMember, [&](ipc::Writer& w) {
    ipc::encode(w, member);
    w.text(type);
    w.text(text);
  });
}

std::expected<void, HostError> copy_member(HostSession& session, const MemberName& from, const MemberName& to,
                                           bool replace) {
  // Source first, then target. Both have the same type, so the compiler would not notice a swap
  // that reverses the copy.
  return change(session, RequestKind::CopyMember, [&](ipc::Writer& w) {
    ipc::encode(w, from);
    ipc::encode(w, to);
    w.boolean(replace);
  });
}

std::expected<void, HostError> rename_member(HostSession& session, const MemberName& member, std::string_view new_name) {
  // The new name is a bare text, so the request cannot name another library or file for the
  // member.
  return change(session, RequestKind::RenameMember, [&](ipc::Writer& w) {
    ipc::encode(w, member);
    w.text(new_name);
  });
}

std::expected<void, HostError> delete_member(HostSession& session, const MemberName& member) {
  return change(session, RequestKind::DeleteMember, [&](ipc::Writer& w) { ipc::encode(w, member); });
}

std::expected<void, HostError> change_member(HostSession& session, const MemberName& member,
                                             const std::optional<std::string>& type,
                                             const std::optional<std::string>& text) {
  // Both optionals are written even when absent, which keeps a text left alone apart from a text
  // set to empty.
  return change(session, RequestKind::ChangeMember, [&](ipc::Writer& w) {
    ipc::encode(w, member);
    ipc::encode(w, type);
    ipc::encode(w, text);
  });
}

} // namespace tev::develop
