/*
 * Answers library, object and source member requests from one in-memory model behind one lock.
 * Each connection has a job with its library list and the member write it is staging, while locks_
 * records which connection holds which member. Tests fill the model through the public methods and
 * also set up trouble there: Busy replies, failing lists, a false total, or a member that changes
 * just before it is locked. answer consults those settings as it handles requests, and ended drops
 * the job and locks of a connection.
 */
#include "testhost/source_library.hpp"

#include <algorithm>

#include "ipc/identity.hpp"
#include "ipc/wire.hpp"
#include "support/ascii.hpp"

namespace testhost {

namespace {

using tev::Status;

// Only a final star is a wildcard: "Q*" matches "QGPL" and "QSYS". Case counts, so a caller that
// wants to ignore it folds both sides first.
bool matches(std::string_view pattern, std::string_view name) {
  if (pattern.empty() || pattern == "*") return true;
  if (pattern.back() == '*') return name.starts_with(pattern.substr(0, pattern.size() - 1));
  return name == pattern;
}

// A member-name pattern: blanks around it and letter case do not count.
bool matches_member(std::string_view pattern, std::string_view name) {
  while (!pattern.empty() && pattern.front() == ' ') pattern.remove_prefix(1);
  while (!pattern.empty() && pattern.back() == ' ') pattern.remove_suffix(1);
  return matches(support::ascii_upper(pattern), support::ascii_upper(name));
}

template <class T> std::vector<std::uint8_t> encoded(const T& value) {
  auto secret = ipc::encode_record(value);
  return {secret.bytes().begin(), secret.bytes().end()};
}

// Identifies a member in the lock table, for example "DEVLIB/QRPGLESRC/HELLO". The names go in as
// spelled.
std::string key(const tev::MemberName& m) { return m.library + "/" + m.file + "/" + m.member; }

// total is the size of the whole list, not of the page. With 5 entries, offset 3 and limit 10, the
// page holds the last two and total is 5; an offset past the end gives an empty page with the same
// total.
template <class T> tev::ListPage<T> page_of(const std::vector<T>& all, std::uint32_t offset, std::uint32_t limit) {
  tev::ListPage<T> page;
  page.total = static_cast<std::uint32_t>(all.size());
  for (std::size_t i = offset; i < all.size() && page.items.size() < limit; ++i) page.items.push_back(all[i]);
  return page;
}

// The offset of a list request; 0 when its payload does not decode.
template <class Filter> std::uint32_t offset_of(const tev::Frame& request) {
  auto filter = ipc::decode_record<Filter>(request.payload.bytes());
  return filter ? filter->offset : 0;
}

// Meant for the three list kinds only: any other kind would be decoded as a member filter.
std::uint32_t list_offset(tev::RequestKind kind, const tev::Frame& request) {
  switch (kind) {
  case tev::RequestKind::ListLibraries: return offset_of<tev::LibraryFilter>(request);
  case tev::RequestKind::ListObjects: return offset_of<tev::ObjectFilter>(request);
  default: return offset_of<tev::MemberFilter>(request);
  }
}

} // namespace

// Builds the default model through the public add methods, which take the lock one call at a time.
// The initial library list has no current library.
SourceLibraries::SourceLibraries() {
  add_library("QSYS", tev::LibraryKind::Production, "System Library");
  add_library("QGPL", tev::LibraryKind::Production, "General Purpose Library");
  add_library("DEVLIB", tev::LibraryKind::Test, "Development library");
  add_object({"DEVLIB", "HELLO", "*PGM", "RPGLE", "Says hello", 65536, 1700000000, "DEVELOPER"});
  add_object({"DEVLIB", "QRPGLESRC", "*FILE", "PF", "RPG source", 32768, 1700000000, "DEVELOPER"});
  SourceMember hello;
  hello.text = "Says hello";
  hello.lines = {{100, 240101, "**free"}, {200, 240101, "dsply 'Hello';"}, {300, 240101, "*inlr = *on;"}};
  add_member({"DEVLIB", "QRPGLESRC", "HELLO"}, hello);
  initial_ = tev::HostLibraryList{{"QSYS", "QSYS2", "QHLPSYS", "QUSRSYS"}, {"QGPL", "QTEMP"}, std::nullopt};
}

// Creates the library or updates its kind and text; objects and files it already holds stay.
void SourceLibraries::add_library(const std::string& name, tev::LibraryKind kind, const std::string& text) {
  std::lock_guard l(lock_);
  auto& lib = libraries_[name];
  lib.kind = kind;
  lib.text = text;
}

// An unknown library comes into being here. Entries are appended without a check for duplicates,
// and DescribeObject finds the first that fits.
void SourceLibraries::add_object(const tev::ObjectEntry& object) {
  std::lock_guard l(lock_);
  libraries_[object.library].objects.push_back(object);
}

void SourceLibraries::add_member(const tev::MemberName& name, SourceMember member) {
  std::lock_guard l(lock_);
  // 0 stands for a stamp the caller left open: created then comes from the clock, and changed
  // follows created. A member given with created 5 and changed 0 ends up with 5 in both.
  if (member.created == 0) member.created = ++clock_;
  if (member.changed == 0) member.changed = member.created;
  libraries_[name.library].files[name.file][name.member] = std::move(member);
}

// Gives the member a new change stamp and returns it, or returns 0 when there is no such member.
std::uint64_t SourceLibraries::touch_member(const tev::MemberName& name) {
  std::lock_guard l(lock_);
  SourceMember* m = find(name);
  return m ? (m->changed = ++clock_) : 0;
}

// Arms a single change: the next ReadMember that asks for the lock on this member uses it up. It
// lets a test place a change between a client's plain read and its locking read.
void SourceLibraries::touch_before_locking_read(const tev::MemberName& name) {
  std::lock_guard l(lock_);
  touch_on_lock_ = name;
}

std::optional<SourceMember> SourceLibraries::member(const tev::MemberName& name) const {
  std::lock_guard l(lock_);
  // find hands out a mutable pointer and so is not const; here the member is only read, and a copy
  // leaves the lock.
  const SourceMember* m = const_cast<SourceLibraries*>(this)->find(name);
  if (!m) return std::nullopt;
  return *m;
}

// Affects only jobs created later, since each job copies the list when its connection makes its
// first request.
void SourceLibraries::set_initial_library_list(tev::HostLibraryList list) {
  std::lock_guard l(lock_);
  initial_ = std::move(list);
}

// Lets skip write parts through, then answers the next times parts with Busy. With skip 2 and
// times 1, parts one and two are taken, the third gets Busy and the fourth is taken again.
void SourceLibraries::busy_write(std::size_t skip, int times) {
  std::lock_guard l(lock_);
  busy_skip_ = skip;
  busy_times_ = times;
}

// Counts the connections with a write begun and neither finished nor dropped.
std::size_t SourceLibraries::staged_writes() const {
  std::lock_guard l(lock_);
  return std::ranges::count_if(jobs_, [](const auto& j) { return j.second.staged.has_value(); });
}

// Makes list pages claim this total; an empty value brings back the real count.
void SourceLibraries::report_total(std::optional<std::uint32_t> total) {
  std::lock_guard l(lock_);
  reported_total_ = total;
}

// Refuses list pages that start at this offset or later: with 100, a page at 99 is still served
// and one at 100 is not. Offset 0 refuses them all.
void SourceLibraries::fail_lists_from(std::uint32_t offset, tev::Status status) {
  std::lock_guard l(lock_);
  failing_lists_ = std::pair(offset, status);
}

// An empty function turns the watching off.
void SourceLibraries::watch_lists(std::function<void(tev::RequestKind, std::uint32_t)> watcher) {
  std::lock_guard l(lock_);
  list_watcher_ = std::move(watcher);
}

// The caller holds the lock. The first request of a connection creates its job with a copy of the
// initial library list.
SourceLibraries::Job& SourceLibraries::job(std::size_t connection) {
  auto [it, fresh] = jobs_.try_emplace(connection);
  if (fresh) it->second.list = initial_;
  return it->second;
}

// The caller holds the lock and uses the pointer only while the member stays in the map. Library
// and file must match exactly, but the member name ignores ASCII case, which is why the file is
// scanned instead of looked up.
SourceMember* SourceLibraries::find(const tev::MemberName& name) {
  auto lib = libraries_.find(name.library);
  if (lib == libraries_.end()) return nullptr;
  auto file = lib->second.files.find(name.file);
  if (file == lib->second.files.end()) return nullptr;
  for (auto& [member, content] : file->second)
    if (support::ascii_iequals(member, name.member)) return &content;
  return nullptr;
}

// A half-sent write goes with the job, and the members this connection had locked become free for
// others.
void SourceLibraries::ended(std::size_t connection) {
  std::lock_guard l(lock_);
  jobs_.erase(connection);
  std::erase_if(locks_, [&](const auto& e) { return e.second == connection; });
}

std::optional<std::vector<tev::Frame>> SourceLibraries::answer(std::size_t connection, tev::RequestKind kind,
                                                               const tev::Frame& request) {
  using K = tev::RequestKind;
  // Relies on the library kinds standing together in the enumeration, with these two at the ends.
  if (kind < K::GetLibraryList || kind > K::ChangeMember) return std::nullopt;
  if (kind == K::ListLibraries || kind == K::ListObjects || kind == K::ListMembers) {
    // The watcher is copied under the lock but called without it, so it may call this object's own
    // methods. It hears of a list request before the payload is checked, with offset 0 if that
    // does not decode.
    std::function<void(tev::RequestKind, std::uint32_t)> watcher;
    {
      std::lock_guard l(lock_);
      watcher = list_watcher_;
    }
    if (watcher) watcher(kind, list_offset(kind, request));
  }
  std::lock_guard l(lock_);
  ipc::Reader r(request.payload.bytes());
  auto fail = [&](Status s) { return reply_to(request, s); };
  auto ok = [&](std::span<const std::uint8_t> payload = {}) { return reply_to(request, Status::Ok, payload); };
  // A list page as the test set the lists up: refused from an offset on, or with another total.
  auto list_page = [&]<class T>(const std::vector<T>& all, std::uint32_t offset, std::uint32_t limit) {
    if (failing_lists_ && offset >= failing_lists_->first)
      return refusal(request, failing_lists_->second, "CPF9999", "List failed at offset " + std::to_string(offset) + ".");
    auto page = page_of(all, offset, limit);
    // Only the count is changed; the entries remain the real ones, so a client meets a list that
    // does not fit its total.
    if (reported_total_) page.total = *reported_total_;
    return ok(encoded(page));
  };
  // A lock held by the asking connection itself is no obstacle.
  auto locked_by_other = [&](const tev::MemberName& m) {
    auto it = locks_.find(key(m));
    return it != locks_.end() && it->second != connection;
  };
  Job& me = job(connection);

  switch (kind) {
  case K::GetLibraryList:
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    return ok(encoded(me.list));
  case K::SetLibraryList: {
    auto update = ipc::decode<tev::LibraryListUpdate>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    // QTEMP is accepted although libraries_ need not have an entry for it.
    auto known = [&](const std::string& name) { return name == "QTEMP" || libraries_.contains(name); };
    if (update.current && !known(*update.current))
      return refusal(request, Status::NotFound, "CPF2110", "Library " + *update.current + " not found.");
    for (const auto& name : update.user)
      if (!known(name)) return refusal(request, Status::NotFound, "CPF2110", "Library " + name + " not found.");
    // Reached only when every name is known, so a refused update leaves the old list whole. The
    // system part stays as it was, and an update without a current library clears the current one.
    me.list.user = update.user;
    me.list.current = update.current;
    return ok(encoded(me.list));
  }
  case K::ListLibraries: {
    auto filter = ipc::decode<tev::LibraryFilter>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    std::vector<tev::LibraryEntry> all;
    for (const auto& [name, lib] : libraries_)
      if (matches(filter.pattern, name)) all.push_back({name, lib.kind, lib.text});
    return list_page(all, filter.offset, filter.limit);
  }
  case K::ListObjects: {
    auto filter = ipc::decode<tev::ObjectFilter>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    auto lib = libraries_.find(filter.library);
    if (lib == libraries_.end()) return fail(Status::NotFound);
    // Without any types in the filter, objects of all types are listed.
    std::vector<tev::ObjectEntry> all;
    for (const auto& o : lib->second.objects)
      if (matches(filter.pattern, o.object) && (filter.types.empty() || std::ranges::count(filter.types, o.type)))
        all.push_back(o);
    return list_page(all, filter.offset, filter.limit);
  }
  case K::DescribeObject: {
    auto q = ipc::decode<tev::ObjectQuery>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    auto lib = libraries_.find(q.library);
    if (lib == libraries_.end()) return fail(Status::NotFound);
    // Both name and type have to fit, since objects of different types may share a name.
    auto o = std::ranges::find_if(lib->second.objects, [&](const auto& e) { return e.object == q.object && e.type == q.type; });
    if (o == lib->second.objects.end()) return fail(Status::NotFound);
    std::vector<tev::ObjectProperty> props{{"owner", o->owner}, {"attribute", o->attribute}, {"text", o->text},
                                           {"size", std::to_string(o->size)}};
    return ok(encoded(props));
  }
  case K::ListMembers: {
    auto filter = ipc::decode<tev::MemberFilter>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    auto lib = libraries_.find(filter.library);
    if (lib == libraries_.end()) return fail(Status::NotFound);
    auto file = lib->second.files.find(filter.file);
    if (file == lib->second.files.end()) return fail(Status::NotFound);
    std::vector<tev::MemberEntry> all;
    // The pattern is matched without regard to case, while library and file above must be spelled
    // exactly.
    for (const auto& [name, m] : file->second)
      if (matches_member(filter.pattern, name))
        all.push_back({name, m.type, m.text, static_cast<std::uint32_t>(m.lines.size()), m.created, m.changed});
    return list_page(all, filter.offset, filter.limit);
  }
  case K::ReadMember: {
    auto name = ipc::decode<tev::MemberName>(r);
    bool lock = r.boolean();
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    SourceMember* m = find(name);
    if (!m) return refusal(request, Status::NotFound, "CPF9815", "Member " + name.member + " not found.");
    if (lock) {
      // Comes before the lock check, so the armed change is used up even when the lock is then
      // refused.
      if (touch_on_lock_ && key(*touch_on_lock_) == key(name)) {
        m->changed = ++clock_;
        touch_on_lock_.reset();
      }
      // Only a locking read is refused; a plain read succeeds while another connection holds the
      // lock. Locking again from the same connection just stores the same owner.
      if (locked_by_other(name)) return fail(Status::InUse);
      locks_[key(name)] = connection;
    }
    return ok(encoded(tev::MemberContent{m->type, m->text, m->width, m->ccsid, m->lines}));
  }
  case K::WriteMember: {
    auto part = ipc::decode<tev::WriteMemberPart>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    // Decided before anything is staged, so the lines of earlier parts are kept and the client can
    // send the same part again.
    if (busy_times_ > 0) {
      if (busy_skip_ == 0) {
        --busy_times_;
        return fail(Status::Busy);
      }
      --busy_skip_;
    }
    // A first part throws away any unfinished write of this connection. Its options hold for the
    // whole write; those of later parts are not looked at.
    if (part.first) me.staged = tev::WriteMemberPart{part.member, {}, part.options, true, false};
    // A later part must continue the staged member. If it names another one, or nothing is staged,
    // the staging is dropped and the client has to begin again with a first part.
    if (!me.staged || me.staged->member != part.member) {
      me.staged.reset();
      return fail(Status::InvalidRequest);
    }
    std::ranges::move(part.lines, std::back_inserter(me.staged->lines));
    // Taken before the lines are moved out below. The reply gives the running count: parts of 3
    // and 2 lines are answered with 3 and 5.
    auto count = static_cast<std::uint32_t>(me.staged->lines.size());
    if (part.last) {
      SourceMember* m = find(part.member);
      tev::WriteMemberPart staged = std::move(*me.staged);
      // Cleared before the checks, so a write refused at its last part leaves nothing staged. The
      // member itself is changed only after both checks have passed.
      me.staged.reset();
      if (!m) return refusal(request, Status::NotFound, "CPF9815", "Member " + part.member.member + " not found.");
      if (locked_by_other(part.member)) return fail(Status::InUse);
      // Numbers the lines in steps of 100 whatever the client sent: three lines become 100, 200
      // and 300.
      if (staged.options.renumber)
        for (std::size_t i = 0; i < staged.lines.size(); ++i) staged.lines[i].seq = static_cast<std::uint32_t>((i + 1) * 100);
      // The staged lines replace the old ones as a whole; nothing is merged.
      m->lines = std::move(staged.lines);
      m->changed = ++clock_;
    }
    support::SecretBytes payload;
    ipc::Writer w(payload);
    w.u32(count);
    return ok(payload.bytes());
  }
  case K::UnlockMember: {
    auto name = ipc::decode<tev::MemberName>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    if (!find(name)) return fail(Status::NotFound);
    if (locked_by_other(name)) return fail(Status::InUse);
    // Unlocking a member that nobody has locked also succeeds, as erasing an absent key does
    // nothing.
    locks_.erase(key(name));
    return ok();
  }
  case K::CreateMember: {
    auto name = ipc::decode<tev::MemberName>(r);
    std::string type = r.text(), text = r.text();
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    auto lib = libraries_.find(name.library);
    if (lib == libraries_.end()) return fail(Status::NotFound);
    // The library must exist, but a source file that does not is created by this lookup.
    auto& file = lib->second.files[name.file];
    if (find(name)) return fail(Status::Exists);
    // One stamp serves for both creation and change, so a new member reads as unchanged since it
    // was made.
    const std::uint64_t now = ++clock_;
    file[name.member] = SourceMember{type, text, 112, 37, {}, now, now};
    return ok();
  }
  case K::CopyMember: {
    auto from = ipc::decode<tev::MemberName>(r);
    auto to = ipc::decode<tev::MemberName>(r);
    bool replace = r.boolean();
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    SourceMember* m = find(from);
    // Only the target's library has to exist; its source file is created below if need be.
    if (!m || !libraries_.contains(to.library)) return fail(Status::NotFound);
    if (find(to) && !replace) return fail(Status::Exists);
    // The copy takes over the source's stamps along with its lines, as the clock is not advanced
    // here.
    SourceMember copy = *m;
    libraries_[to.library].files[to.file][to.member] = std::move(copy);
    return ok();
  }
  case K::RenameMember: {
    auto name = ipc::decode<tev::MemberName>(r);
    std::string fresh = r.text();
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    SourceMember* m = find(name);
    if (!m) return fail(Status::NotFound);
    // find has shown that library and file exist, so these lookups add nothing.
    auto& file = libraries_[name.library].files[name.file];
    if (file.contains(fresh)) return fail(Status::Exists);
    SourceMember moved = std::move(*m);
    file.erase(name.member);
    file[fresh] = std::move(moved);
    return ok();
  }
  case K::DeleteMember: {
    auto name = ipc::decode<tev::MemberName>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    if (!find(name)) return fail(Status::NotFound);
    // The connection that holds the lock may delete the member itself.
    if (locked_by_other(name)) return fail(Status::InUse);
    libraries_[name.library].files[name.file].erase(name.member);
    return ok();
  }
  case K::ChangeMember: {
    auto name = ipc::decode<tev::MemberName>(r);
    auto type = ipc::decode<std::optional<std::string>>(r);
    auto text = ipc::decode<std::optional<std::string>>(r);
    if (!ipc::finish(r)) return fail(Status::InvalidRequest);
    SourceMember* m = find(name);
    if (!m) return fail(Status::NotFound);
    // A field left out of the request stays as it is, while one sent as empty text is cleared. The
    // change stamp rises either way, even when neither field was sent.
    if (type) m->type = *type;
    if (text) m->text = *text;
    m->changed = ++clock_;
    return ok();
  }
  default: return std::nullopt;
  }
}

} // namespace testhost
