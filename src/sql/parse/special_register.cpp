// Special registers: one word (USER, CURRENT_DATE) or CURRENT and the words that name it.
#include <array>
#include <string>

#include "sql/parse/productions.hpp"

namespace sql {

namespace {

// Reads a special register from the current token into an expression. parse_special_register
// consumes the first word and looks it up among the single-word names; failing that, it takes the
// word for CURRENT without testing it and matches the words that follow against the second table.
// The caller must therefore have recognized the first word as the start of a register. A match in
// either table goes through with_precision, which reads a precision for the current timestamp
// alone.
struct SingleWord {
  std::string_view word;
  RegisterKind kind;
};

// Four of the words map to RegisterKind::User, so the finished expression no longer tells
// CURRENT_USER from SESSION_USER.
constexpr std::array<SingleWord, 11> kSingleWords{{
    {"USER", RegisterKind::User},
    {"SYSTEM_USER", RegisterKind::User},
    {"SESSION_USER", RegisterKind::User},
    {"CURRENT_USER", RegisterKind::User},
    {"CURRENT_DATE", RegisterKind::CurrentDate},
    {"CURRENT_TIME", RegisterKind::CurrentTime},
    {"CURRENT_TIMESTAMP", RegisterKind::CurrentTimestamp},
    {"CURRENT_PATH", RegisterKind::CurrentPath},
    {"CURRENT_SCHEMA", RegisterKind::CurrentSchema},
    {"CURRENT_SERVER", RegisterKind::CurrentServer},
    {"CURRENT_TIMEZONE", RegisterKind::CurrentTimezone},
}};

struct AfterCurrent {
  // The list does not own its words: the array behind it lives as long as the static table, and a
  // copied row still points to it.
  std::initializer_list<std::string_view> words;
  RegisterKind kind;
  // Rows of kind Named share that one kind, so this text is what separates CURRENT DEGREE from
  // CURRENT CLIENT_USERID.
  std::string_view name;
};

const std::array<AfterCurrent, 16>& after_current() {
  static const std::array<AfterCurrent, 16> table{{
      {{"DATE"}, RegisterKind::CurrentDate, ""},
      {{"TIME"}, RegisterKind::CurrentTime, ""},
      {{"TIMESTAMP"}, RegisterKind::CurrentTimestamp, ""},
      {{"USER"}, RegisterKind::User, ""},
      {{"PATH"}, RegisterKind::CurrentPath, ""},
      {{"SERVER"}, RegisterKind::CurrentServer, ""},
      {{"SCHEMA"}, RegisterKind::CurrentSchema, ""},
      {{"TIMEZONE"}, RegisterKind::CurrentTimezone, ""},
      {{"DECFLOAT", "ROUNDING", "MODE"}, RegisterKind::CurrentDecfloatRoundingMode, ""},
      {{"DEGREE"}, RegisterKind::Named, "CURRENT DEGREE"},
      {{"IMPLICIT", "XMLPARSE", "OPTION"}, RegisterKind::Named, "CURRENT IMPLICIT XMLPARSE OPTION"},
      {{"CLIENT_ACCTNG"}, RegisterKind::Named, "CURRENT CLIENT_ACCTNG"},
      {{"CLIENT_APPLNAME"}, RegisterKind::Named, "CURRENT CLIENT_APPLNAME"},
      {{"CLIENT_PROGRAMID"}, RegisterKind::Named, "CURRENT CLIENT_PROGRAMID"},
      {{"CLIENT_USERID"}, RegisterKind::Named, "CURRENT CLIENT_USERID"},
      {{"CLIENT_WRKSTNNAME"}, RegisterKind::Named, "CURRENT CLIENT_WRKSTNNAME"},
  }};
  return table;
}

Parsed<Expr> with_precision(Parser& p, expr::SpecialRegister reg) {
  // For other registers a following parenthesis stays unread.
  if (reg.kind == RegisterKind::CurrentTimestamp) {
    auto precision = parse_timestamp_precision(p);
    if (!precision) return std::unexpected(std::move(precision.error()));
    reg.precision = *precision;
  }
  return Expr(std::move(reg));
}

} // namespace

Parsed<Expr> parse_special_register(Parser& p) {
  const std::string word(current_token(p).text);
  skip(p);
  for (const auto& single : kSingleWords)
    if (word == single.word) return with_precision(p, expr::SpecialRegister{single.kind, 6, {}});
  if (!current_token(p).is_word()) return std::unexpected(p.expected("a special register after CURRENT"));
  for (const auto& entry : after_current()) {
    if (!at_keywords(p, entry.words)) continue;
    // at_keywords only looks, so the matched words are consumed here, three of them for DECFLOAT
    // ROUNDING MODE.
    for (std::size_t i = 0; i < entry.words.size(); ++i) skip(p);
    return with_precision(p, expr::SpecialRegister{entry.kind, 6, std::string(entry.name)});
  }
  return std::unexpected(not_supported("CURRENT " + std::string(current_token(p).text)));
}

Parsed<std::uint8_t> parse_timestamp_precision(Parser& p) {
  // CURRENT_TIMESTAMP without parentheses has precision 6, and CURRENT_TIMESTAMP(3) has 3.
  if (!accept_punct(p, '(')) return std::uint8_t{6};
  const Token& t = current_token(p);
  if (t.kind != TokenKind::Number) return std::unexpected(p.expected("a timestamp precision"));
  std::string_view digits = t.text;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  unsigned value = 0;
  bool ok = !digits.empty();
  for (char c : digits) {
    if (c < '0' || c > '9') {
      ok = false;
      break;
    }
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Testing after each digit keeps the value small however long the number is: it is at most 12
    // before a step, so at most 129 after it. 13 stops here, while 0012 passes as 12.
    if (value > 12) {
      ok = false;
      break;
    }
  }
  if (!ok) return std::unexpected(p.expected("a precision of 0 to 12"));
  skip(p);
  if (auto closed = expect_punct(p, ')'); !closed) return std::unexpected(std::move(closed.error()));
  return static_cast<std::uint8_t>(value);
}

} // namespace sql
