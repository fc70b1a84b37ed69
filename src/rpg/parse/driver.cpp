/*
 * Cuts classified source lines into units, then walks the units to build the program. Free-form
 * lines are gathered until a line of another kind ends the stretch, lexed together and split at
 * semicolons; fixed-form lines are grouped with their continuations. parse_program hands the units
 * in source order to their parsers, which share one ParseState, so the open procedure and the
 * messages carry over from unit to unit. Fixed-form and SQL units hold indexes into the lines,
 * which must therefore stay unchanged until parsing ends.
 */
#include "rpg/parse/driver.hpp"

#include "msgcat/text_chars.hpp"
#include "rpg/fixed/dispatch.hpp"
#include "rpg/lex/lexer.hpp"
#include "rpg/parse/free_unit.hpp"
#include "rpg/specs/columns.hpp"
#include "support/ascii.hpp"
#include "support/utf8.hpp"

namespace rpg {

namespace {

bool blank_columns(const LogicalLine& line, std::uint64_t from, std::uint64_t to) {
  // The qualified name reaches the overload that takes text, which this function would otherwise
  // hide.
  return rpg::blank_columns(line.text, from, to);
}

std::string upper_trimmed(const LogicalLine& line, std::uint64_t from, std::uint64_t to) {
  return support::ascii_upper(msgcat::trim(column_range(line.text, from, to)));
}

// The directives that spec_group may look across when a C specification continues behind them.
bool conditional(const LogicalLine& line) {
  if (line.kind != LineKind::Directive || !line.directive) return false;
  switch (line.directive->kind) {
  case DirectiveKind::Define:
  case DirectiveKind::Undefine:
  case DirectiveKind::If:
  case DirectiveKind::ElseIf:
  case DirectiveKind::Else:
  case DirectiveKind::EndIf: return true;
  default: return false;
  }
}

bool passed_over(const LogicalLine& line) {
  return line.kind == LineKind::Blank || line.kind == LineKind::Comment || line.kind == LineKind::Excluded;
}

// Good for a single run, which moves the units out. The order of units_ is source order, so
// whatever adds a unit of another kind flushes the pending free-form lines first.
class Cutter {
public:
  Cutter(const std::vector<LogicalLine>& lines, std::vector<CompileMessage>& messages) : lines_(lines), messages_(messages) {}

  std::vector<Unit> run() {
    // A free-form document is a line or so per statement: both lists are reserved for that.
    units_.reserve(lines_.size() / 2 + 1);
    pending_.reserve(lines_.size());
    std::size_t i = 0;
    while (i < lines_.size()) {
      const LogicalLine& line = lines_[i];
      switch (line.kind) {
      case LineKind::Blank:
      case LineKind::Comment:
      case LineKind::FreeMarker:
      // These lines do not flush, so a free-form statement may run on across them. The same holds
      // for directives.
      case LineKind::Excluded: ++i; break;
      case LineKind::Directive:
        if (line.directive && line.directive->kind == DirectiveKind::Free) slash_free_ = true;
        if (line.directive && line.directive->kind == DirectiveKind::EndFree) slash_free_ = false;
        ++i;
        break;
      case LineKind::Free:
        pending_.push_back(free_line(line));
        ++i;
        break;
      case LineKind::Spec:
        flush();
        // The flush has ended any statement still running, so the next free-form line starts
        // afresh.
        open_ = false;
        i = spec_group(i);
        break;
      case LineKind::CompileTimeHeader: {
        flush();
        open_ = false;
        Unit unit;
        unit.kind = Unit::Kind::CompileTime;
        unit.block.keyword = line.keyword;
        unit.block.name = line.name;
        unit.block.line = line.number;
        unit.block.column = 1;
        ++i;
        while (i < lines_.size() && lines_[i].kind == LineKind::CompileTimeData) unit.block.lines.emplace_back(lines_[i++].text);
        units_.push_back(std::move(unit));
        break;
      }
      case LineKind::EmbeddedSql: {
        flush();
        open_ = false;
        Unit unit;
        unit.kind = Unit::Kind::Sql;
        unit.lines.push_back(i);
        // With /EXEC SQL the unit runs on to the line holding /END-EXEC, or to the first line that
        // is neither SQL nor passed over. Any other SQL line is a unit by itself.
        bool multi = support::ascii_upper(line.text).find("/EXEC SQL") != std::string::npos;
        ++i;
        while (multi && i < lines_.size()) {
          const LogicalLine& next = lines_[i];
          if (next.kind == LineKind::EmbeddedSql) {
            unit.lines.push_back(i++);
            if (support::ascii_upper(next.text).find("/END-EXEC") != std::string::npos) break;
          } else if (passed_over(next)) {
            ++i;
          } else {
            break;
          }
        }
        units_.push_back(std::move(unit));
        break;
      }
      // Data lines that no header's loop has taken are dropped.
      case LineKind::CompileTimeData:
        flush();
        open_ = false;
        ++i;
        break;
      }
    }
    flush();
    // The move is spelled out because a member is not moved by a plain return.
    return std::move(units_);
  }

private:
  // Checks a free-form line and returns its segment, kept for the lexer.
  SourceSegment free_line(const LogicalLine& line) {
    SourceSegment segment = free_segment(line);
    std::string_view text = segment.text;
    bool quoted = false, has_end = false;
    std::size_t after_end = 0, stop = text.size();
    if (text.find('\'') == std::string_view::npos && text.find('/') == std::string_view::npos) {
      // No literal and no comment: the statement ends at the last semicolon, if any.
      std::size_t last = text.rfind(';');
      has_end = last != std::string_view::npos;
      after_end = has_end ? last + 1 : 0;
    } else {
      for (std::size_t k = 0; k < text.size(); ++k) {
        char c = text[k];
        // A doubled quote inside a literal flips the flag twice and so changes nothing. In x =
        // 'a;b'; only the second semicolon counts.
        if (c == '\'') quoted = !quoted;
        if (quoted) continue;
        if (c == '/' && k + 1 < text.size() && text[k + 1] == '/') {
          stop = k;
          break;
        }
        if (c == ';') {
          has_end = true;
          after_end = k + 1;
        }
      }
    }
    bool trailing = false;
    // Looks for anything but blanks between the last semicolon, or the start of the line, and the
    // comment.
    for (std::size_t k = after_end; k < stop; ++k) trailing = trailing || text[k] != ' ';
    bool was_open = open_;
    // After "a = b +" a statement is open, after "a = 1;" none is, and after "a = 1; b =" one is
    // again. A blank or comment-only line leaves the state as it was.
    open_ = trailing || (open_ && !has_end);
    // Past column 80 of a line whose comment began before it, or in it, the text is still comment.
    bool in_comment = stop < text.size() || comment_at_column_80(line);
    if (!line.free && !in_comment) {
      std::string area = columns(line.text, 81, 100);
      std::string_view rest = msgcat::trim_start(area);
      // Text past column 80 is reported when a statement was already running, between /FREE and
      // /END-FREE, or when the line has no semicolon. It needs the state from before this line,
      // hence was_open.
      if (!rest.empty() && !rest.starts_with("//") && (was_open || slash_free_ || !has_end))
        messages_.push_back(CompileMessage{{}, "RNF5501", line.number, 81, 20});
    }
    return segment;
  }

  // The C operation code of a group: columns 26-35 of its first line that has one.
  std::string group_opcode(const std::vector<std::size_t>& group) const {
    // A line held back by spec_group may come first with these columns blank, so the search goes
    // on to the next one.
    for (std::size_t index : group) {
      std::string op = upper_trimmed(lines_[index], 26, 35);
      if (op.empty()) continue;
      // EVAL(H) gives EVAL; without a parenthesis find returns npos and substr keeps the whole
      // text.
      return std::string(msgcat::trim(std::string_view(op).substr(0, op.find('('))));
    }
    return {};
  }

  // Tells whether the candidate belongs to the unit. It must have the same letter; which columns
  // must be blank depends on that letter.
  bool continues(const Unit& unit, const LogicalLine& candidate, bool name_open) const {
    if (candidate.kind != LineKind::Spec || candidate.letter != unit.letter) return false;
    switch (unit.letter) {
    case U'C': return takes_extended_factor2(group_opcode(unit.lines)) && blank_columns(candidate, 7, 35);
    case U'D':
    case U'P':
      // After a name ending in "..." the next line of the same letter belongs to the unit whatever
      // its columns hold.
      if (name_open) return true;
      return blank_columns(candidate, 7, 43);
    case U'F': return blank_columns(candidate, 7, 43);
    case U'I':
    case U'O': {
      if (!blank_columns(candidate, 7, 15)) return false;
      std::string relation = upper_trimmed(candidate, 16, 18);
      if (relation == "OR" || relation == "AND") return true;
      bool rest_blank = unit.letter == U'I' ? blank_columns(candidate, 17, 20) : blank_columns(candidate, 17, 17);
      return rest_blank && blank_columns(candidate, 16, 16);
    }
    case U'H': return true;
    default: return false;
    }
  }

  // Builds one fixed-form unit from line i on and returns the index of the first line it did not
  // take.
  std::size_t spec_group(std::size_t i) {
    const LogicalLine& line = lines_[i];
    // A C line filled only in columns 7-11 makes no unit yet: it waits in held_ and becomes the
    // first line of the next group.
    if (line.letter == U'C' && blank_columns(line, 12, 80) && !blank_columns(line, 7, 11)) {
      held_.push_back(i);
      return i + 1;
    }
    Unit unit;
    unit.kind = Unit::Kind::Spec;
    unit.letter = line.letter;
    unit.lines = std::move(held_);
    held_.clear();
    unit.lines.push_back(i);
    bool name_open = (line.letter == U'D' || line.letter == U'P') && name_continues(line);
    std::size_t next = i + 1;
    while (true) {
      // j looks ahead while next stays behind the last line taken. If no continuation turns up,
      // run sees the skipped lines again.
      std::size_t j = next;
      while (j < lines_.size()) {
        if (passed_over(lines_[j])) {
          ++j;
          continue;
        }
        // A conditional directive is crossed only if the next specification beyond it is a C line
        // blank in columns 7-35. Otherwise it ends the group.
        if (unit.letter == U'C' && conditional(lines_[j])) {
          std::size_t k = j + 1;
          while (k < lines_.size() && (passed_over(lines_[k]) || lines_[k].kind == LineKind::Directive)) ++k;
          if (k < lines_.size() && lines_[k].kind == LineKind::Spec && lines_[k].letter == U'C' &&
              blank_columns(lines_[k], 7, 35)) {
            ++j;
            continue;
          }
        }
        break;
      }
      if (j >= lines_.size() || !continues(unit, lines_[j], name_open)) break;
      unit.lines.push_back(j);
      // Judged anew for each line: the group stays open for a name only while its latest line ends
      // in "...".
      if (unit.letter == U'D' || unit.letter == U'P') name_open = name_continues(lines_[j]);
      next = j + 1;
    }
    units_.push_back(std::move(unit));
    return next;
  }

  // Lexes the pending lines in one go, so that a statement can span several of them, and cuts the
  // tokens into units.
  void flush() {
    if (pending_.empty()) return;
    std::vector<SourceSegment> segments = std::move(pending_);
    pending_.clear();
    // Each unit's tokens are a view into this result, so each unit shares ownership of it and
    // keeps it alive.
    auto stretch = std::make_shared<const Lexed>(lex(segments, messages_));
    const std::span<const Token> tokens = stretch->tokens();
    // The statement being cut: its tokens are [begin, k) of the stretch.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t begin = kNone;
    // The semicolon at end is left out of the unit's tokens; its position is kept as the unit's
    // end.
    auto cut = [&](std::size_t end, std::uint32_t end_line, std::uint16_t end_column) {
      Unit& unit = units_.emplace_back();
      unit.kind = Unit::Kind::Free;
      unit.tokens = std::span<const Token>(tokens).subspan(begin, end - begin);
      unit.stretch = stretch;
      unit.first_line = tokens[begin].line;
      unit.first_column = tokens[begin].col;
      unit.end_line = end_line;
      unit.end_column = end_column;
      begin = kNone;
    };
    std::optional<std::uint32_t> ended_on; // the line where the previous statement ended
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      const Token& t = tokens[k];
      // A semicolon with nothing before it is an empty statement: nothing.
      if (t.kind == TokenKind::Semicolon && begin == kNone) continue;
      // One line may not hold the end of a statement and the start of another. For "a = 1; b = 2;"
      // the first becomes a unit, b is reported, and the rest of that line is skipped.
      if (ended_on && t.line == *ended_on && begin == kNone) {
        messages_.push_back(CompileMessage{{}, "RNF5508", t.line, t.col, 30});
        while (k + 1 < tokens.size() && tokens[k + 1].line == *ended_on) ++k;
        ended_on.reset();
        continue;
      }
      if (t.kind == TokenKind::Semicolon) {
        cut(k, t.line, t.col);
        ended_on = t.line;
        continue;
      }
      // Once started, a statement takes every token up to its semicolon.
      if (begin == kNone) begin = k;
    }
    if (begin != kNone) {
      const Token& last = tokens.back();
      // The last statement has no semicolon. It is reported but still cut, so that it gets parsed.
      messages_.push_back(CompileMessage{{}, "RNF5507", last.line, last.col, 30});
      cut(tokens.size(), last.line, last.col);
    }
  }

  const std::vector<LogicalLine>& lines_;
  std::vector<CompileMessage>& messages_;
  std::vector<Unit> units_;
  std::vector<SourceSegment> pending_; // the free-form lines not lexed yet
  // Lines waiting for the group they will open, see spec_group.
  std::vector<std::size_t> held_;
  // open_ tells whether a free-form statement is still running at the end of the line last
  // checked.
  bool slash_free_ = false, open_ = false;
};

// F and D share a rank and may be mixed. Letters with rank -1, such as P, take no part in the
// order check.
int order_rank(char32_t letter) {
  switch (letter) {
  case U'H': return 0;
  case U'F':
  case U'D': return 1;
  case U'I': return 2;
  case U'C': return 3;
  case U'O': return 4;
  default: return -1;
  }
}

void sql_statement(ParseState& state, const Unit& unit) {
  const std::vector<LogicalLine>& lines = *state.lines;
  const LogicalLine& first = lines[unit.lines.front()];
  std::string text;
  std::size_t feeds = 0;
  for (std::size_t index : unit.lines) {
    const LogicalLine& line = lines[index];
    std::size_t wanted = line.number >= first.number ? line.number - first.number : 0;
    while (feeds < wanted) {
      text += '\n';
      ++feeds;
    }
    // The area starts at column 8, past the slash, so the words are compared without it. EXEC SQL
    // is eight characters, which substr cuts off.
    std::string area = columns(line.text, 8, 80);
    std::string upper = support::ascii_upper(msgcat::trim(area));
    std::string part;
    if (upper.starts_with("EXEC SQL")) part = std::string(msgcat::trim(area)).substr(8);
    else if (!upper.starts_with("END-EXEC")) part = area;
    std::string_view trimmed = msgcat::trim(part);
    // The line feeds are already added here, so an empty part still counts as a line.
    if (trimmed.empty()) continue;
    if (!text.empty() && text.back() != '\n') text += ' ';
    text += trimmed;
  }
  Statement s;
  s.opcode = "EXEC SQL";
  s.line = first.number;
  s.column = 7;
  s.factor2.push_back(Expr::literal(LiteralKind::Character, std::move(text), first.number, 7));
  store_statement(state, std::move(s));
}

} // namespace

bool name_continues(const LogicalLine& line) {
  // A cheap test that spares most lines the column extraction.
  if (line.text.find("...") == std::string::npos) return false;
  std::string area = columns(line.text, 7, 80);
  std::string_view word = msgcat::trim(area);
  // The word must stand alone in columns 7-80 and have something before the dots; "..." by itself
  // does not count.
  return word.size() > 3 && word.find(' ') == std::string_view::npos && word.ends_with("...");
}

std::vector<Unit> cut_units(const std::vector<LogicalLine>& lines, std::vector<CompileMessage>& messages) {
  return Cutter(lines, messages).run();
}

ParseOutput parse_program(const std::vector<LogicalLine>& lines) {
  ParseState state;
  state.lines = &lines;
  // Only a marker on the very first line makes the program a free-form one.
  state.program.free = !lines.empty() && lines.front().kind == LineKind::FreeMarker;
  std::vector<Unit> units = cut_units(lines, state.messages);
  int rank = 0;
  bool in_structure = false;
  for (std::size_t i = 0; i < units.size();) {
    const Unit& unit = units[i];
    switch (unit.kind) {
    case Unit::Kind::Spec: {
      int letter_rank = order_rank(unit.letter);
      if (letter_rank >= 0 && !state.open_procedure && !state.procedure_seen) {
        // The rank may not fall: after a C (3), a D (1) is reported and its unit skipped without
        // being parsed. The check applies to the part before the first procedure.
        if (letter_rank < rank) {
          std::string letter;
          support::append_utf8(letter, unit.letter);
          state.report("RNF0257", lines[unit.lines.front()].number, 6, 30, {letter});
          ++i;
          continue;
        }
        rank = letter_rank;
      }
      // The flag goes from one fixed specification to the next, telling the parser whether a data
      // structure is still open. A free-form or SQL unit in between ends that.
      in_structure = parse_fixed_spec(state, unit, in_structure);
      ++i;
      break;
    }
    case Unit::Kind::Free:
      // A declaration group takes several units, so the parser says where to go on.
      i = parse_free_unit(state, units, i);
      in_structure = false;
      break;
    case Unit::Kind::Sql:
      sql_statement(state, unit);
      in_structure = false;
      ++i;
      break;
    case Unit::Kind::CompileTime:
      state.program.compile_time.push_back(unit.block);
      ++i;
      break;
    }
  }
  // The source ended inside a procedure. It is reported at its beginning, and that same position
  // serves as its end.
  if (state.open_procedure) {
    std::uint32_t line = state.open_procedure->begin_line;
    std::uint16_t column = state.open_procedure->begin_column;
    state.report("RNF1502", line, column, 20);
    end_procedure(state, line, column);
  }
  return ParseOutput{std::move(state.program), std::move(state.messages)};
}

} // namespace rpg
