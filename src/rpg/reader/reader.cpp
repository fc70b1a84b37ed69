/*
 * Flattens a main source and what it includes into one list of classified logical lines. A stack
 * of frames, one per open source, drives a loop: the top frame gives its next physical line, which
 * is classified, excluded if a condition skips it, and then carried out if it is a directive. A
 * copy or SQL include pushes a new frame, so the included lines come next and the including source
 * resumes when they run out. Condition entries, defined names and the line counter are shared by
 * all frames, while the free-form and compile-time data modes belong to one frame.
 */
#include "rpg/reader/reader.hpp"

#include <algorithm>
#include <unordered_set>

#include "msgcat/text_chars.hpp"
#include "rpg/specs/columns.hpp"
#include "support/ascii.hpp"
#include "support/utf8.hpp"

namespace rpg {

namespace {

// Column reported for a directive problem, even when the slash stands elsewhere in a free-form
// line. Groups left open are reported with column 0 instead.
constexpr std::uint16_t kDirectiveColumn = 7;
constexpr std::uint8_t kDirectiveSeverity = 30;
// For an include that is refused or not found; reading goes on with the next line all the same.
constexpr std::uint8_t kCopySeverity = 40;

// Reading state of one open source. Since the modes are kept here, an included source starts in
// its own mode and the including one resumes in the mode it had.
struct Frame {
  // An index rather than a pointer, because out_.sources may move its elements when an include is
  // added.
  std::uint32_t source = 0;
  std::size_t line = 0;       // the next line to read
  std::size_t cond_base = 0;  // condition entries below this belong to the including sources
  bool free = false;          // in a **FREE region
  bool free_again = false;    // **FREE may start a new region (after **END-FREE)
  bool slash_free = false;    // between /FREE and /END-FREE
  bool ctdata = false;        // compile-time data has begun
};

// One open /IF group. taken says that a condition of the group has already held, so later branches
// are skipped; parent says whether the lines around the group are active. line stays that of the
// /IF.
struct CondEntry {
  std::uint32_t line = 0;
  bool active = false, taken = false, parent = false, else_seen = false;
};

// An SQL INCLUDE in fixed form that has been read but waits for its /END-EXEC before it is carried
// out.
struct PendingSqlInclude {
  std::string name;
  std::size_t first = 0; // index of its first logical line
};

// The character in a column (from 1): a blank past the end, U+FFFD for a byte that begins no
// UTF-8 sequence. Walks the record in place; it runs for every fixed-form line.
char32_t char_at(std::string_view text, std::uint64_t column) {
  std::size_t pos = 0;
  for (std::uint64_t skipped = 1; skipped < column && pos < text.size(); ++skipped) {
    // At least one byte is passed per step, so a byte that begins no sequence still takes up one
    // column.
    if (static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
    else pos += std::max<std::size_t>(1, support::utf8_sequence_length(text.substr(pos)));
  }
  if (pos >= text.size()) return U' ';
  return support::next_utf8_char(text, pos);
}

bool blank_char(char32_t c) { return msgcat::is_white_space(c); }

// The form types of RPG IV specifications, in either case: H, F, D, I, C, O and P.
bool specification_letter(char32_t c) {
  switch (c) {
  case U'H': case U'F': case U'D': case U'I': case U'C': case U'O': case U'P':
  case U'h': case U'f': case U'd': case U'i': case U'c': case U'o': case U'p': return true;
  default: return false;
  }
}

// Holds the state of a single reading. run moves the result out, so an object can be run just
// once.
class Reader {
public:
  Reader(Source main, const std::vector<std::string>& defines, IncludeContext& context, std::uint8_t limit)
      : context_(context), limit_(limit) {
    // Names that differ only in case become one entry, because define ignores a name it already
    // holds.
    for (const std::string& name : defines) define(support::ascii_upper(name));
    // Every line of the main source becomes a logical line; included ones grow the list further.
    out_.lines.reserve(main.lines.size());
    // The main source has to be element 0, which copy and sql_include rely on, and it must be
    // stored before push_frame looks at its first line.
    out_.sources.push_back(std::move(main));
    push_frame(0);
  }

  ReaderOutput run() {
    while (!frames_.empty()) {
      // frame and source are references into vectors that an include may reallocate, so they must
      // not be used after after_append.
      Frame& frame = frames_.back();
      const Source& source = out_.sources[frame.source];
      if (frame.line >= source.lines.size()) {
        // A group cannot outlast the source that opened it: what is still open is reported and
        // dropped before the including source goes on.
        close_groups(frame.cond_base);
        frames_.pop_back();
        continue;
      }
      const SourceLine& physical = source.lines[frame.line];
      bool first = frame.line == 0;
      // Advanced before the line is handled, so that the frame resumes behind a copy directive and
      // /EOF can overwrite the position.
      ++frame.line;
      // Built in its place in the list: nothing below adds a line before it is complete.
      LogicalLine& line = out_.lines.emplace_back();
      // These views stay valid when out_.sources grows: moving a Source hands over its vector's
      // buffer, so the SourceLine objects stay where they are.
      line.seq = physical.seq;
      line.date = physical.date;
      line.text = physical.text;
      line.source = frame.source;
      line.number = ++counter_;
      line.depth = static_cast<std::uint8_t>(std::min<std::size_t>(frames_.size() - 1, 255));
      // Skipped lines are classified too, since the conditional directives among them must be
      // found to keep the nesting right.
      classify(frame, first, line);
      bool conditional = line.kind == LineKind::Directive && is_conditional(line.directive->kind);
      // Conditional directives survive in a skipped branch so that /IF and /ENDIF pair up. Free
      // markers keep their kind because classify has already switched the frame's mode.
      if (!active() && !conditional && line.kind != LineKind::FreeMarker) {
        line.kind = LineKind::Excluded;
        line.directive.reset();
      } else if (line.kind == LineKind::CompileTimeHeader) {
        // Set here and not in classify, so that a header in a skipped branch does not turn the
        // rest of the source into data.
        frame.ctdata = true;
      }
      // Comes after the exclusion, so a /DEFINE or /EOF in a skipped branch has no effect.
      if (line.kind == LineKind::Directive) process_directive(line);
      after_append();
    }
    close_groups(0);
    out_.defines = std::move(defines_);
    return std::move(out_);
  }

private:
  static bool is_conditional(DirectiveKind k) {
    return k == DirectiveKind::If || k == DirectiveKind::ElseIf || k == DirectiveKind::Else || k == DirectiveKind::EndIf;
  }

  // Looking at the innermost entry is enough, because an entry is made active only when its parent
  // is.
  bool active() const { return conds_.empty() || conds_.back().active; }

  void push_frame(std::uint32_t source) {
    Frame frame;
    frame.source = source;
    // Groups already open belong to the including sources; remembering their number keeps the new
    // source from closing them.
    frame.cond_base = conds_.size();
    const Source& s = out_.sources[source];
    frame.free = !s.lines.empty() && is_free_marker(s.lines.front().text);
    frames_.push_back(frame);
  }

  // line is a logical line number over the whole reading, not a position in one source.
  void message(std::string id, std::uint32_t line, std::uint16_t column, std::uint8_t severity,
               std::vector<std::string> args = {}) {
    out_.messages.push_back(CompileMessage{std::move(args), std::move(id), line, column, severity});
  }

  // Reports and drops the groups above base that their source left open.
  void close_groups(std::size_t base) {
    // Goes from the outermost group inwards, and each message points at the line of the /IF.
    for (std::size_t i = base; i < conds_.size(); ++i) message("RNF0705", conds_[i].line, 0, kDirectiveSeverity);
    conds_.resize(std::min(base, conds_.size()));
  }

  // The set answers lookups and the list keeps the order of definition. insert copies the name, so
  // it can still be moved into the list.
  void define(std::string name) {
    if (defined_.insert(name).second) defines_.push_back(std::move(name));
  }

  // An unknown name is ignored. A name that is defined again later goes to the end of the list.
  void undefine(const std::string& name) {
    if (defined_.erase(name)) defines_.erase(std::remove(defines_.begin(), defines_.end(), name), defines_.end());
  }

  // The order of the tests decides: free markers, then compile-time headers, then compile-time
  // data, and only then the form of the line. So a line of data that looks like a directive or
  // comment remains data. May switch the frame's free mode.
  void classify(Frame& frame, bool first, LogicalLine& line) {
    std::string_view text = line.text;
    if (first && frame.free) {
      line.kind = LineKind::FreeMarker;
      line.free = true;
      return;
    }
    // Both markers start with "**"; a line without an asterisk is neither.
    bool marker = (frame.free || frame.free_again) && text.find('*') != std::string::npos;
    std::string_view trimmed = marker ? msgcat::trim(text) : std::string_view();
    // **END-FREE counts only inside a free region, and **FREE only after such a region was ended;
    // elsewhere they go through the tests below.
    if (marker && ((frame.free && support::ascii_iequals(trimmed, "**END-FREE")) ||
                   (frame.free_again && support::ascii_iequals(trimmed, "**FREE")))) {
      line.kind = LineKind::FreeMarker;
      line.free = true;
      // Exactly one of the two flags is set from here on, so the markers have to alternate.
      frame.free = !frame.free;
      frame.free_again = !frame.free;
      return;
    }
    line.free = frame.free;
    if (text.starts_with("**")) {
      // Two asterisks alone or before a blank make a header without keyword or name.
      if (text.size() == 2 || text[2] == ' ') {
        line.kind = LineKind::CompileTimeHeader;
        return;
      }
      // Upper-cased as a whole, so keyword and name are stored in upper case. word is a view into
      // rest and is therefore copied into the line.
      std::string rest = support::ascii_upper(msgcat::trim(std::string_view(text).substr(2)));
      std::string_view word = first_word(rest);
      if (word == "CTDATA" || word == "FTRANS" || word == "ALTSEQ") {
        line.kind = LineKind::CompileTimeHeader;
        line.keyword = std::string(word);
        std::string_view after = std::string_view(rest).substr(word.size());
        line.name = std::string(first_word(after));
        return;
      }
    }
    // The flag is not cleared again within a source, so data runs to its end, interrupted only by
    // further headers or free markers.
    if (frame.ctdata) {
      line.kind = LineKind::CompileTimeData;
      return;
    }
    // "//" has to be tested before "/", which would match a comment as well. A slash that begins
    // no known directive leaves the line a free-form statement.
    if (frame.free) {
      std::string_view body = msgcat::trim_start(text);
      if (body.empty()) line.kind = LineKind::Blank;
      else if (body.starts_with("//")) line.kind = LineKind::Comment;
      else if (body.starts_with('/')) set_directive(line, classify_directive(body), LineKind::Free);
      else line.kind = LineKind::Free;
      return;
    }
    classify_fixed(frame, line);
  }

  // The directive is held through a shared pointer to const, so copies of a logical line share one
  // object.
  static void set_directive(LogicalLine& line, std::optional<Directive> directive, LineKind otherwise) {
    if (directive) {
      line.kind = LineKind::Directive;
      line.directive = std::make_shared<const Directive>(std::move(*directive));
    } else {
      line.kind = otherwise;
    }
  }

  // Decides mainly by columns 6 and 7, from the special cases to the general one; the first test
  // that fits wins.
  static void classify_fixed(const Frame& frame, LogicalLine& line) {
    std::string_view text = line.text;
    // Text in columns 1-5 or beyond 80 does not count, so a line with nothing else is blank.
    if (blank_columns(text, 6, 80)) {
      line.kind = LineKind::Blank;
      return;
    }
    char32_t c6 = char_at(text, 6), c7 = char_at(text, 7);
    bool calc = c6 == U'C' || c6 == U'c';
    // "//" is never a directive: written from column 6 or 7 (or later, below) it starts a
    // comment line.
    bool comment_from_6 = c6 == U'/' && c7 == U'/';
    bool comment_from_7 = blank_char(c6) && c7 == U'/' && char_at(text, 8) == U'/';
    if (comment_from_6 || comment_from_7) {
      line.kind = LineKind::Comment;
    } else if (c7 == U'*') {
      // Holds whatever column 6 contains, so a form type there does not make the line a
      // specification.
      line.kind = LineKind::Comment;
    } else if (c7 == U'+' && calc) {
      line.kind = LineKind::EmbeddedSql;
    } else if (c7 == U'/') {
      std::string area = columns(text, 7, 80);
      std::string upper = support::ascii_upper(msgcat::trim_end(area));
      // Must come before classify_directive, so that the SQL delimiters do not end up as
      // unrecognized directives.
      if (upper.starts_with("/EXEC SQL") || upper.starts_with("/END-EXEC")) {
        line.kind = LineKind::EmbeddedSql;
        return;
      }
      std::string_view trimmed = msgcat::trim(area);
      std::optional<Directive> directive = classify_directive(trimmed);
      // A slash in column 7 always claims to be a directive, so an unknown one is kept as
      // Unrecognized and process_directive reports it. From column 8 on, the same text would be a
      // free-form statement.
      if (!directive) {
        directive = Directive{};
        directive->kind = DirectiveKind::Unrecognized;
        directive->text = std::string(trimmed);
      }
      set_directive(line, std::move(directive), LineKind::Free);
    } else if (blank_char(c6) && blank_char(c7)) {
      std::string area = columns(text, 8, 80);
      std::string_view body = msgcat::trim_start(area);
      if (body.starts_with("//")) line.kind = LineKind::Comment;
      else if (body.starts_with('/')) set_directive(line, classify_directive(msgcat::trim_end(body)), LineKind::Free);
      else line.kind = LineKind::Free;
    } else if (blank_char(c6) && frame.slash_free) {
      // Text that starts in column 7 is free form only between /FREE and /END-FREE; otherwise it
      // becomes a specification with a blank letter.
      line.kind = LineKind::Free;
    } else if (specification_letter(c6) && msgcat::trim(column_range(text, 7, 80)).empty()) {
      // A specification that holds nothing but its form type is a blank line.
      line.kind = LineKind::Blank;
    } else {
      line.kind = LineKind::Spec;
      // Folds a-z only: 'd' gives 100 - 97 + 65 = 68, which is 'D'. Other characters pass
      // unchanged, also those that are no known form type.
      line.letter = (c6 >= U'a' && c6 <= U'z') ? c6 - U'a' + U'A' : c6;
    }
  }

  // Evaluated in skipped branches too, so a missing condition is reported there as well and counts
  // as false.
  bool holds(const std::optional<Condition>& cond, std::uint32_t line) {
    if (!cond) {
      message("RNF0701", line, kDirectiveColumn, kDirectiveSeverity);
      return false;
    }
    // count is 0 or 1. A defined name gives 1 != 0, true, when plain and 1 != 1, false, when
    // negated; an undefined name gives the opposite.
    return defined_.count(cond->name) != cond->negated;
  }

  // Looks only at groups of the source being read, so an /ENDIF in a copied member cannot end a
  // group of the source that copies it.
  bool group_open() const { return conds_.size() > frames_.back().cond_base; }

  // Carries out the effect on conditions, names and frame modes. Fetching a copy is left to
  // after_append.
  void process_directive(LogicalLine& line) {
    const Directive& d = *line.directive;
    Frame& frame = frames_.back();
    switch (d.kind) {
    case DirectiveKind::If: {
      bool before = active();
      bool value = holds(d.cond, line.number);
      // parent keeps the state from before the push. taken may be true in a skipped region, but
      // parent then keeps each branch inactive.
      conds_.push_back(CondEntry{line.number, before && value, value, before, false});
      note_inactive(line.number);
      return;
    }
    case DirectiveKind::ElseIf: {
      if (!group_open()) return message("RNF0706", line.number, kDirectiveColumn, kDirectiveSeverity);
      bool value = holds(d.cond, line.number);
      CondEntry& top = conds_.back();
      // With conditions false, true, true the second branch is read and sets taken, so the third
      // is skipped although its condition holds.
      top.active = top.parent && value && !top.taken ? !top.else_seen : false;
      top.taken = top.taken || value;
      note_inactive(line.number);
      return;
    }
    case DirectiveKind::Else: {
      if (!group_open()) return message("RNF0706", line.number, kDirectiveColumn, kDirectiveSeverity);
      CondEntry& top = conds_.back();
      top.active = top.parent && !top.taken;
      // taken is set as well, so that a second /ELSE or a later /ELSEIF in the group is not read.
      top.taken = top.else_seen = true;
      note_inactive(line.number);
      return;
    }
    case DirectiveKind::EndIf:
      if (!group_open()) return message("RNF0706", line.number, kDirectiveColumn, kDirectiveSeverity);
      conds_.pop_back();
      return;
    case DirectiveKind::Define:
    case DirectiveKind::Undefine:
      if (d.name.empty()) return message("RNF0702", line.number, kDirectiveColumn, kDirectiveSeverity);
      if (d.kind == DirectiveKind::Define) define(d.name);
      else undefine(d.name);
      return;
    case DirectiveKind::Free: frame.slash_free = true; return;
    case DirectiveKind::EndFree: frame.slash_free = false; return;
    case DirectiveKind::Unrecognized: return message("RNF0274", line.number, kDirectiveColumn, kDirectiveSeverity);
    case DirectiveKind::Eof:
      // Puts the position at the end, so run drops the frame on its next turn.
      frame.line = out_.sources[frame.source].lines.size();
      // Groups of this source are dropped without a message, because /EOF may well stand inside an
      // /IF; run then finds none to report.
      conds_.resize(std::min(frame.cond_base, conds_.size()));
      return;
    case DirectiveKind::Copy:
      if (d.member.empty()) message("RNF0272", line.number, kDirectiveColumn, kDirectiveSeverity);
      return;
    default: return; // /TITLE, /SPACE, /EJECT, /SET, /RESTORE: recorded only
    }
  }

  // Called after the top entry has changed. Only a skipped branch whose surroundings are active is
  // recorded, so groups nested in skipped text add nothing.
  void note_inactive(std::uint32_t line) {
    if (!conds_.empty() && conds_.back().parent && !conds_.back().active) out_.inactive_starts.push_back(line);
  }

  // What the line just appended asks for beyond itself: a copy or an SQL include.
  void after_append() {
    LogicalLine& line = out_.lines.back();
    if (line.kind == LineKind::Directive && line.directive->kind == DirectiveKind::Copy && !line.directive->member.empty()) {
      if (auto source = copy(*line.directive, line.number)) out_.lines.back().included = *source;
    } else if (line.kind == LineKind::Free) {
      // A **FREE line's segment is its whole text: it is looked at in place rather than copied.
      std::optional<std::string> name = line.free ? sql_include_name(line.text) : sql_include_name(free_segment(line).text);
      // The statement stands on a single line, so the first and last index are the same.
      if (name) sql_include(*name, out_.lines.size() - 1, out_.lines.size() - 1);
    } else if (line.kind == LineKind::EmbeddedSql) {
      std::string area = support::ascii_upper(msgcat::trim(column_range(line.text, 7, 80)));
      if (area.starts_with("/END-EXEC")) {
        if (pending_) {
          // Taken out and cleared first, so that the include starts with no statement pending.
          PendingSqlInclude pending = std::move(*pending_);
          pending_.reset();
          sql_include(pending.name, pending.first, out_.lines.size() - 1);
        }
      } else {
        // Another SQL line, such as a continuation with "+", cancels the pending include; blank
        // and comment lines in between leave it alone.
        pending_.reset();
        if (area.starts_with('/'))
          if (auto name = sql_include_name(std::string_view(area).substr(1)))
            pending_ = PendingSqlInclude{std::move(*name), out_.lines.size() - 1};
      }
    }
  }

  // Whether an open source is a stream file with that path.
  bool stream_open(const std::string& path) const {
    // Only open sources are compared: a file that would include itself is found, while including
    // it twice in a row is allowed. Paths must match exactly, in contrast to member names.
    for (const Frame& f : frames_) {
      const Source& s = out_.sources[f.source];
      if (s.is_stream_file() && s.member == path) return true;
    }
    return false;
  }

  // The library plays no part, so a member of the same file and name in another library counts as
  // open too.
  bool member_open(std::string_view file, std::string_view member) const {
    for (const Frame& f : frames_) {
      const Source& s = out_.sources[f.source];
      if (support::ascii_iequals(s.file, file) && support::ascii_iequals(s.member, member)) return true;
    }
    return false;
  }

  // The checks and the fetch of one include, in member or stream-file mode; the index of the
  // source pushed, or none after the message that says why not (`quiet_missing`: no message for
  // a member that is not available).
  std::optional<std::uint32_t> include(bool stream, const std::string& library, const std::string& file,
                                       const std::string& member, std::uint32_t at_line, bool quiet_missing) {
    // The main source alone gives 1. With a limit of 1 it may copy a member (1 < 1 is false), but
    // that member may not copy another (1 < 2).
    std::size_t depth = frames_.size();
    if (stream) {
      const std::string& path = member;
      if (counter_ >= kIncludeLineBound || limit_ < depth) return refuse(path, at_line);
      std::optional<Source> fetched = fetch_include(context_, "*STMF", file, path);
      if (!fetched) return missing(path, at_line, quiet_missing);
      // Tested after the fetch, so a file refused here has already been recorded in the context.
      if (stream_open(fetched->member)) return refuse(fetched->member, at_line);
      return push_source(std::move(*fetched));
    }
    std::string name = file + "," + member;
    // All checks come before the fetch here, so a refused member costs no call of the callback.
    if (member_open(file, member) || counter_ >= kIncludeLineBound || limit_ < depth) return refuse(name, at_line);
    std::optional<Source> fetched = fetch_include(context_, library, file, member);
    if (!fetched) return missing(library + "/" + name, at_line, quiet_missing);
    return push_source(std::move(*fetched));
  }

  std::nullopt_t refuse(const std::string& what, std::uint32_t line) {
    message("RNF0024", line, kDirectiveColumn, kCopySeverity, {what});
    return std::nullopt;
  }

  // quiet silences only this message; a refusal is reported for SQL includes as well.
  std::nullopt_t missing(const std::string& what, std::uint32_t line, bool quiet) {
    if (!quiet) message("RNF0273", line, kDirectiveColumn, kCopySeverity, {what});
    return std::nullopt;
  }

  // The source must be stored before push_frame reads it. References to sources taken earlier may
  // be invalid afterwards.
  std::uint32_t push_source(Source source) {
    auto index = static_cast<std::uint32_t>(out_.sources.size());
    out_.sources.push_back(std::move(source));
    push_frame(index);
    return index;
  }

  std::optional<std::uint32_t> copy(const Directive& d, std::uint32_t line) {
    const Source& main = out_.sources.front();
    // When the main source is a stream file, an operand without a comma is a path, while one like
    // FILE,MEMBER still names a member.
    bool stream = d.library == "*STMF" || (main.is_stream_file() && d.written.find(',') == std::string::npos);
    if (!stream) return include(false, d.library, d.file, d.member, line, false);
    const Source& current = out_.sources[frames_.back().source];
    // A relative path starts from the directory of the source that holds the directive, not of the
    // main source; a member has no directory to offer.
    std::string base = current.is_stream_file() ? current.file : std::string();
    return include(true, "*STMF", base, d.library == "*STMF" ? d.member : d.written, line, false);
  }

  // An EXEC SQL INCLUDE whose statement spans the logical lines first..last (indexes).
  void sql_include(const std::string& name, std::size_t first, std::size_t last) {
    SqlIncludeEvent event;
    event.line = out_.lines[first].number;
    if (name == "SQLDA") out_.sqlda = true;
    // These two names are not fetched; their event is recorded with found left false.
    if (name != "SQLCA" && name != "SQLDA") {
      // Names are looked up beside the main source, even from a copied member. They are passed by
      // reference, so include must finish with them before it adds a source.
      const Source& main = out_.sources.front();
      std::optional<std::uint32_t> source =
          include(main.is_stream_file(), main.library, main.file, name, event.line, true);
      // Without a source the lines keep their kind and no event is recorded.
      if (!source) return;
      event.found = true;
      event.source = *source;
      const Source& included = out_.sources[*source];
      event.free = !included.lines.empty() && is_free_marker(included.lines.front().text);
    }
    // The statement has been carried out, so its lines no longer count as SQL or free-form text.
    for (std::size_t i = first; i <= last; ++i) {
      out_.lines[i].kind = LineKind::Comment;
      out_.lines[i].directive.reset();
    }
    out_.sql_includes.push_back(event);
  }

  IncludeContext& context_;
  std::uint8_t limit_;
  ReaderOutput out_;
  std::vector<Frame> frames_;
  // One stack for all open sources; cond_base in each frame marks where its own groups begin.
  std::vector<CondEntry> conds_;
  std::vector<std::string> defines_;
  // Holds the same names as defines_, so both must be changed together.
  std::unordered_set<std::string> defined_;
  std::uint32_t counter_ = 0;
  std::optional<PendingSqlInclude> pending_;
};

} // namespace

// A copy_nest of 0 refuses each copy, since the main source itself counts as one open frame.
ReaderOutput read_source(Source main, const std::vector<std::string>& defines, IncludeContext& context,
                         std::uint8_t copy_nest) {
  return Reader(std::move(main), defines, context, copy_nest).run();
}

// The text is a view into the line's own text and copies nothing.
SourceSegment free_segment(const LogicalLine& line) {
  if (line.free) return SourceSegment{line.text, line.number, 1};
  // Columns 8-80, or as far as a shorter line goes; the "/" that begins a comment in column 80 is
  // left out with the rest of that comment.
  std::uint64_t last = comment_at_column_80(line) ? 79 : 80;
  // A text of 20 columns ends the range at 20. One of 5 columns gives 7, and the range from 8 to 7
  // is empty.
  last = std::min<std::uint64_t>(last, std::max<std::uint64_t>(column_count(line.text), 7));
  return SourceSegment{msgcat::trim_end(column_range(line.text, 8, last)), line.number, 8};
}

bool comment_at_column_80(const LogicalLine& line) {
  // A column takes at least one byte, so a text under 81 bytes cannot reach column 81 and the
  // column walk is spared.
  return !line.free && line.text.size() >= 81 && column_range(line.text, 80, 81) == "//";
}

} // namespace rpg
