// The development area of the in-process backend: each operation answers as the test set it up
// (an empty queue answers a default) and is written to the backend's call log, with its
// arguments in a readable form (texts quoted so that blanks show, "none" for an absent value).
#pragma once

#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <string>
#include <vector>

#include "support/quoted_literal.hpp"
#include "tev-client/develop/development_interface.hpp"

namespace servetest {

// Every operation follows the same path: it writes its log line, runs the hook, then takes the
// next queued outcome or the default. The log is shared with the backend that owns this area, so
// session steps and development calls appear in one sequence.
class FakeDevelopment final : public tev::DevelopmentInterface {
public:
  template <class T> using Outcome = std::expected<T, tev::HostError>;

  // Keeps a reference, so the vector must outlive this object. FakeBackend declares its calls
  // before this area, which gives the right order of construction and destruction.
  explicit FakeDevelopment(std::vector<std::string>& log) : log_(log) {}

  // Shared by get and set: whichever is called first takes the front entry.
  std::deque<Outcome<tev::HostLibraryList>> library_lists;          // default: `library_list`
  std::deque<Outcome<tev::ListPage<tev::LibraryEntry>>> library_pages; // default: an empty page
  std::deque<Outcome<tev::ListPage<tev::ObjectEntry>>> object_pages;   // default: an empty page
  std::deque<Outcome<std::vector<tev::ObjectProperty>>> properties;    // default: none
  std::deque<Outcome<tev::ListPage<tev::MemberEntry>>> member_pages;   // default: an empty page
  std::deque<Outcome<tev::MemberContent>> contents;                    // default: an empty member
  // A queued number replaces the count, and a queued error makes the write fail; the lines are
  // recorded in both cases.
  std::deque<Outcome<std::uint32_t>> writes;                           // default: the number of lines
  // One queue for six operations, so outcomes must be queued in the order of the calls, whichever
  // operations those are.
  std::deque<Outcome<void>> changes; // unlock, create, copy, rename, delete and change: default done
  // The parts are system, user and current, in that order.
  tev::HostLibraryList library_list{{"QSYS"}, {"QGPL"}, std::nullopt};
  // The lines of every write, in order.
  std::vector<std::vector<tev::SourceLine>> written;
  // Runs inside every call, after it is logged (to look at the session while it is held, or to
  // let the connection die under the call).
  std::function<void()> during;

  Outcome<tev::HostLibraryList> get_library_list() override {
    log("get_library_list");
    return next(library_lists, Outcome<tev::HostLibraryList>(library_list));
  }
  // The update is only logged. The default answer is still `library_list`, so a set followed by a
  // get does not show the new libraries unless the test queues them.
  Outcome<tev::HostLibraryList> set_library_list(const tev::LibraryListUpdate& update) override {
    log("set_library_list " + texts(update.user) + " " + text(update.current));
    return next(library_lists, Outcome<tev::HostLibraryList>(library_list));
  }
  Outcome<tev::ListPage<tev::LibraryEntry>> list_libraries(const tev::LibraryFilter& f) override {
    log("list_libraries " + text(f.pattern) + " " + std::to_string(f.offset) + " " + std::to_string(f.limit));
    return next(library_pages, Outcome<tev::ListPage<tev::LibraryEntry>>());
  }
  Outcome<tev::ListPage<tev::ObjectEntry>> list_objects(const tev::ObjectFilter& f) override {
    log("list_objects " + text(f.library) + " " + text(f.pattern) + " " + texts(f.types) + " " + text(f.attribute) +
        " " + std::to_string(f.offset) + " " + std::to_string(f.limit));
    return next(object_pages, Outcome<tev::ListPage<tev::ObjectEntry>>());
  }
  Outcome<std::vector<tev::ObjectProperty>> describe_object(const ipc::ObjectName& object,
                                                            std::string_view type) override {
    log("describe_object " + text(object.library) + " " + text(object.name) + " " + text(type));
    return next(properties, Outcome<std::vector<tev::ObjectProperty>>());
  }
  Outcome<tev::ListPage<tev::MemberEntry>> list_members(const tev::MemberFilter& f) override {
    log("list_members " + text(f.library) + " " + text(f.file) + " " + text(f.pattern) + " " +
        std::to_string(f.offset) + " " + std::to_string(f.limit));
    return next(member_pages, Outcome<tev::ListPage<tev::MemberEntry>>());
  }
  Outcome<tev::MemberContent> read_member(const tev::MemberName& member, bool lock) override {
    log("read_member " + name(member) + (lock ? " lock" : " no-lock"));
    return next(contents, Outcome<tev::MemberContent>());
  }
  // The log line gives only the number of lines, so their content has to be checked through
  // `written`. The copy is made after the hook has run and before the outcome is chosen.
  Outcome<std::uint32_t> write_member(const tev::MemberName& member, const std::vector<tev::SourceLine>& lines,
                                      const tev::WriteOptions& options) override {
    log("write_member " + name(member) + " " + std::to_string(lines.size()) + " lines" +
        (options.renumber ? " renumber" : " keep") + " " + text(options.first) + " " + text(options.second));
    written.push_back(lines);
    return next(writes, Outcome<std::uint32_t>(static_cast<std::uint32_t>(lines.size())));
  }
  Outcome<void> unlock_member(const tev::MemberName& member) override {
    log("unlock_member " + name(member));
    return next(changes, Outcome<void>());
  }
  // The last parameter is called t because one named text would hide the helper that the log line
  // calls.
  Outcome<void> create_member(const tev::MemberName& member, std::string_view type, std::string_view t) override {
    log("create_member " + name(member) + " " + text(type) + " " + text(t));
    return next(changes, Outcome<void>());
  }
  Outcome<void> copy_member(const tev::MemberName& from, const tev::MemberName& to, bool replace) override {
    log("copy_member " + name(from) + " " + name(to) + (replace ? " replace" : " keep"));
    return next(changes, Outcome<void>());
  }
  Outcome<void> rename_member(const tev::MemberName& member, std::string_view new_name) override {
    log("rename_member " + name(member) + " " + text(new_name));
    return next(changes, Outcome<void>());
  }
  Outcome<void> delete_member(const tev::MemberName& member) override {
    log("delete_member " + name(member));
    return next(changes, Outcome<void>());
  }
  // Both values are optional, and the log keeps "leave it" apart from "make it empty": an absent
  // value shows as none, an empty one as "".
  Outcome<void> change_member(const tev::MemberName& member, const std::optional<std::string>& type,
                              const std::optional<std::string>& t) override {
    log("change_member " + name(member) + " " + text(type) + " " + text(t));
    return next(changes, Outcome<void>());
  }

private:
  static std::string text(std::string_view t) { return support::quoted_literal(t); }
  static std::string text(const std::optional<std::string>& t) { return t ? text(std::string_view(*t)) : "none"; }
  // Needed beside the other two: a std::string converts equally well to a string_view and to an
  // optional, so without this exact match calls with a plain string would be ambiguous.
  static std::string text(const std::string& t) { return text(std::string_view(t)); }
  // Gives ["*PGM","*SRVPGM"] for two texts and [] for an empty list.
  static std::string texts(const std::vector<std::string>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + text(list[i]);
    return out + "]";
  }
  static std::string name(const tev::MemberName& m) { return text(m.library) + " " + text(m.file) + " " + text(m.member); }
  // The entry is added before the hook runs, so a hook sees the call it runs in. As the outcome is
  // picked later, a hook can still queue the answer for that same call.
  void log(std::string call) {
    log_.push_back(std::move(call));
    if (during) during();
  }
  // T is the whole outcome, so a queued error is returned just like a queued value. An empty queue
  // is not an error; it gives the caller's default.
  template <class T> static T next(std::deque<T>& queue, T otherwise) {
    if (queue.empty()) return otherwise;
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
  }
  std::vector<std::string>& log_;
};

} // namespace servetest
