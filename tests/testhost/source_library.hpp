// The test host's libraries: each with its kind, text, objects and source files whose members
// hold records; and each connection's host job with its library list and the members it locked.
// Answers the develop requests: the library list, ListLibraries, ListObjects (a name pattern as in
// the IFS tree, types empty for every type, the attribute not looked at), DescribeObject,
// ListMembers and the member operations. A test can make the lists report a wrong total or fail
// from an offset on, and watch the list requests as they come. A member written in parts is
// staged per connection and replaced only when the part marked last arrives; a staged write is
// dropped when its connection ends or a new first part arrives. Member names are found, and
// ListMembers patterns matched, without regard to letter case and to blanks around the pattern.
// Every member has its own stamps from the library's clock; a write, a create and a change move
// its changed stamp on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testhost/host_area.hpp"
#include "tev-client/develop/catalogue_records.hpp"
#include "tev-client/develop/library_list.hpp"
#include "tev-client/develop/member_records.hpp"

namespace testhost {

struct SourceMember {
  std::string type = "RPGLE";
  std::string text;
  std::uint16_t width = 112;
  std::uint16_t ccsid = 37;
  std::vector<tev::SourceLine> lines;
  // The stamps ListMembers reports; 0 when added: the library's clock gives the member its own.
  std::uint64_t created = 0;
  std::uint64_t changed = 0;
};

class SourceLibraries final : public HostArea {
public:
  // QSYS, QGPL and DEVLIB (a test library with the source file QRPGLESRC and the program HELLO).
  SourceLibraries();

  void add_library(const std::string& name, tev::LibraryKind kind, const std::string& text);
  void add_object(const tev::ObjectEntry& object);
  void add_member(const tev::MemberName& name, SourceMember member);
  std::optional<SourceMember> member(const tev::MemberName& name) const;
  // Moves the member's changed stamp on, as a change by another job would; gives the new stamp.
  std::uint64_t touch_member(const tev::MemberName& name);
  // The next ReadMember that locks this member moves its changed stamp on first: another job's
  // change between a listing and the lock.
  void touch_before_locking_read(const tev::MemberName& name);
  // The library list a new host job starts with.
  void set_initial_library_list(tev::HostLibraryList list);
  // The WriteMember request `skip` requests from now is answered Busy `times` times in a row.
  void busy_write(std::size_t skip, int times);
  // How many connections hold a staged write.
  std::size_t staged_writes() const;
  // The list replies (libraries, objects, members) report this total instead of the real one;
  // none: the real one again.
  void report_total(std::optional<std::uint32_t> total);
  // List requests from this offset on are refused with this status.
  void fail_lists_from(std::uint32_t offset, tev::Status status);
  // Called with the kind and offset of each list request, on the host's thread, before it is
  // answered and with no lock held.
  void watch_lists(std::function<void(tev::RequestKind, std::uint32_t offset)> watcher);

  std::optional<std::vector<tev::Frame>> answer(std::size_t connection, tev::RequestKind kind,
                                                const tev::Frame& request) override;
  void ended(std::size_t connection) override;

private:
  struct Library {
    tev::LibraryKind kind = tev::LibraryKind::Production;
    std::string text;
    std::vector<tev::ObjectEntry> objects;
    std::map<std::string, std::map<std::string, SourceMember>> files; // file -> member -> content
  };
  struct Job {
    tev::HostLibraryList list;
    std::optional<tev::WriteMemberPart> staged; // the parts so far, joined
  };
  Job& job(std::size_t connection);
  SourceMember* find(const tev::MemberName& name);

  mutable std::mutex lock_;
  std::map<std::string, Library> libraries_;
  tev::HostLibraryList initial_;
  std::map<std::size_t, Job> jobs_;
  std::map<std::string, std::size_t> locks_; // "LIB/FILE/MEMBER" -> the locking connection
  std::uint64_t clock_ = 1700000000;
  std::optional<tev::MemberName> touch_on_lock_;
  std::size_t busy_skip_ = 0;
  int busy_times_ = 0;
  std::optional<std::uint32_t> reported_total_;
  std::optional<std::pair<std::uint32_t, tev::Status>> failing_lists_;
  std::function<void(tev::RequestKind, std::uint32_t)> list_watcher_;
};

} // namespace testhost
