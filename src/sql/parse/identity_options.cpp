// The options of identity columns and sequences, their signed integer operands, and two small
// readers: a fixed run of keywords and a string constant.
#include <limits>
#include <utility>

#include "sql/parse/productions.hpp"
#include "sql/parse/table_definition.hpp"

namespace sql {

namespace {

// The signed operand of an option into `slot`.
Parsed<void> read_value(Parser& p, Int128& slot) {
  // The slot is written only after a successful read, so a bad operand leaves its old value in
  // place.
  auto v = parse_signed_integer(p);
  if (!v) return std::unexpected(std::move(v.error()));
  slot = *v;
  return {};
}

Parsed<void> read_bound(Parser& p, BoundOption& bound) {
  // The state is set before the operand is read, so after an error the bound already says Yes. Its
  // contents count only when the parse succeeded.
  bound.state = Tristate::Yes;
  return read_value(p, bound.value);
}

// One option into `options`: false when none starts here.
Parsed<bool> read_option(Parser& p, IdentityOptions& options, bool restart_allowed) {
  // The chain relies on accept_keywords consuming nothing unless the whole run matches: NO CACHE
  // fails the tests for NO MINVALUE, NO MAXVALUE and NO CYCLE before it reaches its own. A
  // repeated option simply overwrites the earlier one.
  if (accept_keywords(p, "START", "WITH")) {
    Int128 v = 0;
    if (auto ok = read_value(p, v); !ok) return std::unexpected(std::move(ok.error()));
    options.start = v;
  } else if (accept_keywords(p, "INCREMENT", "BY")) {
    Int128 v = 0;
    if (auto ok = read_value(p, v); !ok) return std::unexpected(std::move(ok.error()));
    options.increment = v;
  } else if (accept_keywords(p, "NO", "MINVALUE")) {
    options.min_value = BoundOption{Tristate::No, 0};
  } else if (accept_keyword(p, "MINVALUE")) {
    if (auto ok = read_bound(p, options.min_value); !ok) return std::unexpected(std::move(ok.error()));
  } else if (accept_keywords(p, "NO", "MAXVALUE")) {
    options.max_value = BoundOption{Tristate::No, 0};
  } else if (accept_keyword(p, "MAXVALUE")) {
    if (auto ok = read_bound(p, options.max_value); !ok) return std::unexpected(std::move(ok.error()));
  } else if (accept_keywords(p, "NO", "CYCLE") || accept_keyword(p, "NOCYCLE")) {
    options.cycle = Tristate::No;
  } else if (accept_keyword(p, "CYCLE")) {
    options.cycle = Tristate::Yes;
  } else if (accept_keywords(p, "NO", "CACHE") || accept_keyword(p, "NOCACHE")) {
    // Zero stands for no cache, so NO CACHE and CACHE 0 give the same value.
    options.cache = 0;
  } else if (accept_keyword(p, "CACHE")) {
    auto v = parse_unsigned_integer(p);
    if (!v) return std::unexpected(std::move(v.error()));
    // Clamping keeps a large count from wrapping in the cast: 5000000000 is stored as 4294967295,
    // not as 705032704.
    options.cache = static_cast<std::uint32_t>(std::min<std::uint64_t>(*v, std::numeric_limits<std::uint32_t>::max()));
  } else if (accept_keywords(p, "NO", "ORDER") || accept_keyword(p, "NOORDER")) {
    options.order = Tristate::No;
  } else if (accept_keyword(p, "ORDER")) {
    options.order = Tristate::Yes;
  } else if (restart_allowed && accept_keyword(p, "RESTART")) {
    if (accept_keyword(p, "WITH")) {
      if (auto ok = read_bound(p, options.restart); !ok) return std::unexpected(std::move(ok.error()));
    } else {
      // State No marks a RESTART without a value, whereas RESTART WITH 5 leaves Yes and 5.
      options.restart = BoundOption{Tristate::No, 0};
    }
  } else {
    return false;
  }
  return true;
}

} // namespace

// Reads until no option starts at the current token, which is left for the caller. Having no
// options at all is a success.
Parsed<void> parse_identity_options(Parser& p, IdentityOptions& options, bool restart_allowed) {
  for (;;) {
    auto read = read_option(p, options, restart_allowed);
    if (!read) return std::unexpected(std::move(read.error()));
    if (!*read) return {};
    accept_punct(p, ',');
  }
}

Parsed<Int128> parse_signed_integer(Parser& p) {
  bool negative = false;
  if (accept_punct(p, '-'))
    negative = true;
  else
    accept_punct(p, '+');
  const Token& t = current_token(p);
  if (t.kind != TokenKind::Number || t.text.empty()) return std::unexpected(p.expected("an integer"));
  // The sign is already consumed, so only digits may remain, and a number with a point or an
  // exponent is refused.
  for (char c : t.text)
    if (c < '0' || c > '9') return std::unexpected(p.expected("an integer"));
  // The shift is done unsigned because 2^127 does not fit Int128. Limiting the magnitude to 2^127
  // - 1 also means the negation at the end cannot overflow.
  constexpr Int128 kMax = static_cast<Int128>((static_cast<unsigned __int128>(1) << 127) - 1);
  Int128 value = 0;
  bool too_large = false;
  for (char c : t.text) {
    const int digit = c - '0';
    // Tests before multiplying, so the value never overflows. With a maximum of 127, a value of 12
    // followed by 7 passes, since (127 - 7) / 10 is 12, but followed by 8 it fails, since (127 -
    // 8) / 10 is 11.
    if (value > (kMax - digit) / 10) {
      too_large = true;
      break;
    }
    value = value * 10 + digit;
  }
  skip(p);
  if (too_large) return std::unexpected(p.expected("a smaller integer"));
  return negative ? -value : value;
}

// Stops at the first missing word, and the words before it stay consumed.
Parsed<void> expect_keywords(Parser& p, std::initializer_list<std::string_view> keywords) {
  for (std::string_view k : keywords)
    if (auto ok = expect_keyword(p, k); !ok) return ok;
  return {};
}

Parsed<std::string> expect_string(Parser& p) {
  const Token& t = current_token(p);
  if (t.kind != TokenKind::StringLiteral) return std::unexpected(p.expected("a string"));
  std::string text(t.text);
  skip(p);
  return text;
}

} // namespace sql
