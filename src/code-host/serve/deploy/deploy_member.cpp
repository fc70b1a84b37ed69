#include <limits>
#include <optional>

#include "code-host/serve/deploy/deploy_methods.hpp"
#include "code-host/serve/deploy/deploy_params.hpp"
#include "code-host/serve/deploy/member_merge.hpp"
#include "code-host/serve/member/member_operations.hpp"
#include "code-host/serve/params.hpp"
#include "support/ascii.hpp"
#include "support/white_space.hpp"

namespace codehost {

std::string_view deploy_outcome_text(DeployOutcome outcome) {
  switch (outcome) {
  case DeployOutcome::Created: return "created";
  case DeployOutcome::Written: return "written";
  case DeployOutcome::Unchanged: return "unchanged";
  }
  return "unchanged";
}

namespace {

using Failure = std::unexpected<rpc::RpcError>;

// A member type as the host compares it: trimmed of white space, a to z as A to Z.
std::string normalised_type(std::string_view type) { return support::ascii_upper(support::trim_white_space(type)); }

std::int64_t stamp_of(const tev::MemberEntry& entry) { return static_cast<std::int64_t>(entry.changed); }

// One deployment's member, as the request names it: every operation gets the names as given
// and checks them itself.
class Deployment {
public:
  explicit Deployment(ServeState& state, deploy::MemberParams& p) : state_(state), p_(p) {}

  // The first listed entry whose name is the member's trimmed, A to Z compared without case;
  // the listing asks with the member name as given.
  std::expected<std::optional<tev::MemberEntry>, rpc::RpcError> find_member() {
    auto entries = session_list_members(state_, ListMembersRequest{p_.name, p_.ref.library, p_.ref.file, p_.ref.member});
    if (!entries) return Failure(std::move(entries.error()));
    const std::string_view wanted = support::trim_white_space(p_.ref.member);
    for (auto& entry : *entries)
      if (support::ascii_iequals(entry.member, wanted)) return std::move(entry);
    return std::nullopt;
  }
  // The stamp after a change: a failed or empty listing is null, never a failure.
  json::Value changed_now() {
    auto found = find_member();
    if (!found || !*found) return json::Value();
    return static_cast<long long>(stamp_of(**found));
  }

  std::expected<MemberContent, rpc::RpcError> read_locked() {
    return session_read_member(state_, ReadMemberRequest{p_.name, p_.ref.library, p_.ref.file, p_.ref.member, true});
  }
  std::expected<void, rpc::RpcError> unlock() {
    return session_unlock_member(state_, UnlockMemberRequest{p_.name, p_.ref.library, p_.ref.file, p_.ref.member});
  }
  std::expected<std::uint32_t, rpc::RpcError> write(std::vector<MemberLine> lines, bool renumber) {
    return session_write_member(state_, WriteMemberRequest{p_.name, p_.ref.library, p_.ref.file, p_.ref.member,
                                                           std::move(lines), renumber});
  }
  std::expected<void, rpc::RpcError> create(const std::string& type) {
    return session_create_member(state_, CreateMemberRequest{p_.name, p_.ref.library, p_.ref.file, p_.ref.member, type, p_.text});
  }
  std::expected<void, rpc::RpcError> change_type(const std::string& type) {
    return session_change_member(state_, ChangeMemberRequest{p_.name, p_.ref.library, p_.ref.file, p_.ref.member, type,
                                                             std::nullopt});
  }

  // -32050 "<library>/<file>(<member>) changed on the system" {"changed": stamp or null}.
  rpc::RpcError conflict(json::Value stamp) const {
    return rpc::RpcError{kTargetChanged,
                         p_.ref.library + "/" + p_.ref.file + "(" + p_.ref.member + ") changed on the system",
                         json::Value::object({{"changed", std::move(stamp)}})};
  }

private:
  ServeState& state_;
  deploy::MemberParams& p_;
};

json::Value answer(DeployOutcome outcome, std::uint64_t lines, bool renumbered, json::Value changed) {
  return json::Value::object({{"changed", std::move(changed)},
                              {"lines", static_cast<unsigned long long>(lines)},
                              {"outcome", std::string(deploy_outcome_text(outcome))},
                              {"renumbered", renumbered}});
}

std::uint64_t lines_read(std::size_t count) {
  return std::min<std::uint64_t>(count, std::numeric_limits<std::uint32_t>::max());
}

rpc::HandlerResult create_member(Deployment& d, deploy::MemberParams& p, const std::string& type) {
  if (auto created = d.create(type); !created) return Failure(std::move(created.error()));
  std::uint64_t count = 0;
  if (!p.lines.empty()) {
    std::vector<MemberLine> lines;
    lines.reserve(p.lines.size());
    for (auto& text : p.lines) lines.push_back(MemberLine{format_sequence_number(0), "000000", std::move(text)});
    auto written = d.write(std::move(lines), true);
    if (!written) return Failure(std::move(written.error()));
    count = *written;
  }
  return answer(DeployOutcome::Created, count, true, d.changed_now());
}

bool same_texts(const std::vector<MemberLine>& old_lines, const std::vector<std::string>& new_texts) {
  if (old_lines.size() != new_texts.size()) return false;
  for (std::size_t i = 0; i < old_lines.size(); ++i)
    if (old_lines[i].text != new_texts[i]) return false;
  return true;
}

rpc::HandlerResult update_member(Deployment& d, deploy::MemberParams& p, const std::string& type,
                                 const tev::MemberEntry& entry) {
  if (p.expect && stamp_of(entry) > *p.expect) return Failure(d.conflict(static_cast<long long>(stamp_of(entry))));
  auto content = d.read_locked();
  if (!content) return Failure(std::move(content.error()));
  // With a stamp to guard, the member is looked at again now that it is locked: a change made
  // between the first listing and the lock is a conflict too, and nothing is written.
  json::Value stamp = static_cast<long long>(stamp_of(entry));
  if (p.expect) {
    auto locked = d.find_member();
    if (!locked) {
      (void)d.unlock();
      return Failure(std::move(locked.error()));
    }
    if (!*locked || stamp_of(**locked) > *p.expect) {
      (void)d.unlock();
      return Failure(d.conflict(*locked ? json::Value(static_cast<long long>(stamp_of(**locked))) : json::Value()));
    }
    stamp = static_cast<long long>(stamp_of(**locked));
  }
  const bool retype = !type.empty() && type != normalised_type(content->type);
  if (same_texts(content->lines, p.lines)) {
    if (auto unlocked = d.unlock(); !unlocked) return Failure(std::move(unlocked.error()));
    if (retype) {
      if (auto changed = d.change_type(type); !changed) return Failure(std::move(changed.error()));
      stamp = d.changed_now();
    }
    return answer(DeployOutcome::Unchanged, lines_read(content->lines.size()), false, std::move(stamp));
  }
  MergedLines merged = merge_member_lines(content->lines, p.lines);
  auto written = d.write(std::move(merged.lines), merged.renumber);
  if (!written) {
    (void)d.unlock(); // the write's failure is the one to report
    return Failure(std::move(written.error()));
  }
  if (retype)
    if (auto changed = d.change_type(type); !changed) return Failure(std::move(changed.error()));
  return answer(DeployOutcome::Written, *written, merged.renumber, d.changed_now());
}

} // namespace

rpc::HandlerResult deploy_member(ServeState& state, json::Value params) {
  auto p = decode_params(params, deploy::read_member_params);
  if (!p) return Failure(std::move(p.error()));
  // A blank name is refused before the listing, which would otherwise look for it.
  if (auto ref = check_member_ref(p->ref.library, p->ref.file, p->ref.member); !ref) return Failure(std::move(ref.error()));
  const std::string type = normalised_type(p->type);
  Deployment d(state, *p);
  auto found = d.find_member();
  if (!found) return Failure(std::move(found.error()));
  if (!*found) return create_member(d, *p, type);
  return update_member(d, *p, type, **found);
}

} // namespace codehost
