// Data types: the built-in type words with their lengths, precisions, LOB sizes and attributes,
// each with its defaults and limits, and the names of distinct types.
#include <array>
#include <limits>
#include <utility>

#include "support/word_set.hpp"
#include "sql/parse/productions.hpp"

namespace sql {

namespace {

// Reads a type name with its sizes and attributes into a DataType, or keeps a distinct type's name
// as text. read_data_type takes the type word, type_after_word picks the reader for it, and that
// reader sets the kind and the length or precision; the attribute loop then runs unless the type
// is already complete. Sizes are held in 64 bits until their limits are checked, and only then
// narrowed. When p.signature is set, an empty pair of parentheses is accepted and recorded as open
// sizes.
constexpr std::uint64_t kMaxLength = 4294967295ull;
// Applies when no size is written: CLOB alone is CLOB(1M), 1024 * 1024.
constexpr std::uint64_t kDefaultLobLength = 1048576;
// 2G less one, the largest value of a signed 32-bit integer.
constexpr std::uint64_t kMaxLobLength = 2147483647;
// Set on the national types before their length is read. read_data_type does not go on to the
// attributes for them, so no CCSID clause there can replace it.
constexpr std::uint16_t kNationalCcsid = 1200;

// Decides in read_type_or_distinct_type whether a word is a built-in type. A word handled in
// type_after_word must be listed here too, or it would be taken for a distinct type. XML, ROWID
// and DATALINK are listed although they are refused, so that they get their own message.
constexpr std::array<std::string_view, 33> kTypeWords{
    "CHAR",     "CHARACTER", "VARCHAR",  "GRAPHIC",   "VARGRAPHIC", "DECIMAL", "DEC",     "NUMERIC", "NUM",
    "SMALLINT", "INTEGER",   "INT",      "BIGINT",    "REAL",       "DOUBLE",  "FLOAT",   "DATE",    "TIME",
    "TIMESTAMP", "DECFLOAT", "BINARY",   "VARBINARY", "BOOLEAN",    "BLOB",    "CLOB",    "DBCLOB",  "NCHAR",
    "NVARCHAR", "NCLOB",     "NATIONAL", "XML",       "ROWID",      "DATALINK"};

constexpr support::WordSet kTypeWordSet(kTypeWords);

bool is_type_word(std::string_view word) { return kTypeWordSet.contains(word); }

// The sizes of the optional "(" n ["," m] ")" after a type word, each at most 4294967295, as
// plain fields that the type readers test where they lie.
struct Sizes {
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  bool written = false; // the parenthesis was there
  bool scale = false;   // a second number was written
  bool open = false;    // "()" in a signature: no number, and none implied
};

// Without a parenthesis this succeeds and leaves the defaults, so callers test written and not
// first. DECIMAL(9,2) gives first 9, second 2, and both written and scale true; DECIMAL(9) leaves
// scale false.
Parsed<void> read_sizes(Parser& p, Sizes& sizes) {
  if (!accept_punct(p, '(')) return {};
  // Outside a signature "()" is not accepted: the closing parenthesis reaches
  // parse_unsigned_integer, which wants a number.
  if (p.signature && accept_punct(p, ')')) {
    sizes.open = true;
    return {};
  }
  auto n = parse_unsigned_integer(p);
  if (!n) return std::unexpected(std::move(n.error()));
  // This limit is the largest 32-bit value, which lets the length readers cast to uint32_t without
  // loss.
  if (*n > kMaxLength) return std::unexpected(p.expected("a length"));
  sizes.first = *n;
  if (accept_punct(p, ',')) {
    auto second = parse_unsigned_integer(p);
    if (!second) return std::unexpected(std::move(second.error()));
    if (*second > kMaxLength) return std::unexpected(p.expected("a scale"));
    sizes.second = *second;
    sizes.scale = true;
  }
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  sizes.written = true;
  return {};
}

// The type readers below fill `t`, a fresh built-in type where the result keeps it.

// A type whose sizes a signature leaves open keeps none, and none is implied.
bool left_open(const Sizes& written, BuiltinType& t) {
  t.open_sizes = written.open;
  return written.open;
}

// The length of a fixed-length type: the first number written, else 1.
Parsed<void> fixed_length(Parser& p, BuiltinType& t) {
  Sizes written;
  // One return serves two outcomes: ok carries the error when reading failed, and success when the
  // signature left the sizes open. left_open is evaluated only after a successful read.
  if (auto ok = read_sizes(p, written); !ok || left_open(written, t)) return ok;
  // CHAR alone has length 1, CHAR(10) has length 10.
  t.length = written.written ? static_cast<std::uint32_t>(written.first) : 1u;
  return {};
}

// The length of a varying type, which must be written.
Parsed<void> varying_length(Parser& p, BuiltinType& t) {
  Sizes written;
  if (auto ok = read_sizes(p, written); !ok || left_open(written, t)) return ok;
  if (!written.written) return std::unexpected(p.expected("a length"));
  t.length = static_cast<std::uint32_t>(written.first);
  return {};
}

// Sets the kind and leaves the size rule to the function passed in, so one type can pair with
// fixed_length or varying_length at the call.
Parsed<void> sized(Parser& p, BuiltinType& t, TypeKind kind, Parsed<void> (*length)(Parser&, BuiltinType&)) {
  t.kind = kind;
  return length(p, t);
}

Parsed<void> lob(Parser& p, BuiltinType& t, TypeKind kind) {
  t.kind = kind;
  // parse_lob_length knows nothing of signatures and would fail on "()", so the empty pair is
  // recognised first. Both tokens are looked at before either is skipped, which leaves "(1M)"
  // whole for the call below.
  if (p.signature && at_punct(p, '(') && next_is_punct(p, ')')) {
    skip(p);
    skip(p);
    t.open_sizes = true;
    return {};
  }
  auto n = parse_lob_length(p);
  if (!n) return std::unexpected(std::move(n.error()));
  t.length = *n;
  return {};
}

Parsed<void> simple(BuiltinType& t, TypeKind kind) {
  t.kind = kind;
  return {};
}

// DECIMAL alone is (5,0) and DECIMAL(9) is (9,0). DECIMAL(5,6) is refused because the scale
// exceeds the precision.
Parsed<void> decimal(Parser& p, BuiltinType& t, TypeKind kind) {
  Sizes written;
  t.kind = kind;
  if (auto ok = read_sizes(p, written); !ok || left_open(written, t)) return ok;
  const std::uint64_t precision = written.written ? written.first : 5;
  const std::uint64_t scale = written.scale ? written.second : 0;
  // Checked on the 64-bit values, before the casts: a precision of 257 cast to uint8_t first would
  // become 1 and pass.
  if (precision < 1 || precision > 63 || scale > precision)
    return std::unexpected(p.expected("a precision of 1 to 63 and a scale within it"));
  t.precision = static_cast<std::uint8_t>(precision);
  t.scale = static_cast<std::uint8_t>(scale);
  return {};
}

Parsed<void> timestamp(Parser& p, BuiltinType& t) {
  Sizes written;
  t.kind = TypeKind::Timestamp;
  if (auto ok = read_sizes(p, written); !ok || left_open(written, t)) return ok;
  // Zero is a legal precision, so it must not be confused with "not written": TIMESTAMP(0) keeps
  // 0, TIMESTAMP alone gets 6.
  const std::uint64_t precision = written.written ? written.first : 6;
  if (written.scale || precision > 12) return std::unexpected(p.expected("a timestamp precision of 0 to 12"));
  t.precision = static_cast<std::uint8_t>(precision);
  return {};
}

Parsed<void> decfloat(Parser& p, BuiltinType& t) {
  Sizes written;
  t.kind = TypeKind::Decfloat;
  if (auto ok = read_sizes(p, written); !ok || left_open(written, t)) return ok;
  // The number chooses between two formats and is not a range: DECFLOAT alone means 34 digits, and
  // DECFLOAT(20) is refused.
  const std::uint64_t digits = written.written ? written.first : 34;
  if (written.scale || (digits != 16 && digits != 34)) return std::unexpected(p.expected("DECFLOAT(16) or DECFLOAT(34)"));
  t.precision = static_cast<std::uint8_t>(digits);
  return {};
}

// After NCHAR, or NATIONAL CHAR or CHARACTER.
Parsed<void> national_character(Parser& p, BuiltinType& t) {
  t.ccsid = kNationalCcsid;
  // The longer spellings are tried first, since the size comes after them: NCHAR VARYING(10)
  // becomes Vargraphic of length 10, plain NCHAR becomes Graphic of length 1.
  if (accept_keywords(p, "LARGE", "OBJECT")) return lob(p, t, TypeKind::Dbclob);
  if (accept_keyword(p, "VARYING")) return sized(p, t, TypeKind::Vargraphic, varying_length);
  return sized(p, t, TypeKind::Graphic, fixed_length);
}

// The built-in type after its word, before its attributes; national types are complete.
Parsed<void> type_after_word(Parser& p, std::string_view word, BuiltinType& t, bool& complete) {
  // VARYING and LARGE OBJECT change both the kind and the size rule, so they are looked for before
  // any parenthesis: CHAR VARYING needs a length, CHAR does not.
  if (word == "CHAR" || word == "CHARACTER") {
    if (accept_keyword(p, "VARYING")) return sized(p, t, TypeKind::Varchar, varying_length);
    if (accept_keywords(p, "LARGE", "OBJECT")) return lob(p, t, TypeKind::Clob);
    return sized(p, t, TypeKind::Char, fixed_length);
  }
  if (word == "VARCHAR") return sized(p, t, TypeKind::Varchar, varying_length);
  if (word == "GRAPHIC") return sized(p, t, TypeKind::Graphic, fixed_length);
  if (word == "VARGRAPHIC") return sized(p, t, TypeKind::Vargraphic, varying_length);
  if (word == "CLOB") return lob(p, t, TypeKind::Clob);
  if (word == "DBCLOB") return lob(p, t, TypeKind::Dbclob);
  if (word == "BLOB") return lob(p, t, TypeKind::Blob);
  if (word == "BINARY") {
    if (accept_keyword(p, "VARYING")) return sized(p, t, TypeKind::Varbinary, varying_length);
    if (accept_keywords(p, "LARGE", "OBJECT")) return lob(p, t, TypeKind::Blob);
    return sized(p, t, TypeKind::Binary, fixed_length);
  }
  if (word == "VARBINARY") return sized(p, t, TypeKind::Varbinary, varying_length);
  if (word == "DECIMAL" || word == "DEC") return decimal(p, t, TypeKind::Decimal);
  if (word == "NUMERIC" || word == "NUM") return decimal(p, t, TypeKind::Numeric);
  if (word == "SMALLINT") return simple(t, TypeKind::Smallint);
  if (word == "INTEGER" || word == "INT") return simple(t, TypeKind::Integer);
  if (word == "BIGINT") return simple(t, TypeKind::Bigint);
  if (word == "REAL") return simple(t, TypeKind::Real);
  if (word == "FLOAT") {
    // FLOAT() leaves open whether REAL or DOUBLE is meant, so its number is needed even in a
    // signature.
    Sizes written;
    // With the flag off, read_sizes refuses "()". The old value is put back before ok is tested,
    // so a failed read does not leave the parser with the flag changed.
    const bool signature = std::exchange(p.signature, false);
    auto ok = read_sizes(p, written);
    p.signature = signature;
    if (!ok) return ok;
    // FLOAT(24) is Real, FLOAT(25) and FLOAT without a number are Double.
    return simple(t, written.written && written.first < 25 ? TypeKind::Real : TypeKind::Double);
  }
  if (word == "DOUBLE") {
    accept_keyword(p, "PRECISION");
    return simple(t, TypeKind::Double);
  }
  if (word == "DATE") return simple(t, TypeKind::Date);
  if (word == "TIME") return simple(t, TypeKind::Time);
  if (word == "TIMESTAMP") return timestamp(p, t);
  if (word == "DECFLOAT") return decfloat(p, t);
  if (word == "BOOLEAN") return simple(t, TypeKind::Boolean);
  // From here on a word either names a national type or ends in an error, so setting the flag
  // early affects only the national types.
  complete = true;
  if (word == "NCHAR") return national_character(p, t);
  if (word == "NATIONAL") {
    if (!accept_keyword(p, "CHAR") && !accept_keyword(p, "CHARACTER"))
      return std::unexpected(p.expected("CHARACTER after NATIONAL"));
    return national_character(p, t);
  }
  if (word == "NVARCHAR") {
    t.ccsid = kNationalCcsid;
    return sized(p, t, TypeKind::Vargraphic, varying_length);
  }
  if (word == "NCLOB") {
    t.ccsid = kNationalCcsid;
    return lob(p, t, TypeKind::Dbclob);
  }
  if (word == "XML")
    return std::unexpected(
        not_supported("the XML data type for a column or a CAST (XMLPARSE and XMLSERIALIZE take XML text)"));
  if (word == "ROWID") return std::unexpected(not_supported("ROWID columns (generated row identifiers)"));
  if (word == "DATALINK") return std::unexpected(not_supported("the DATALINK data type"));
  // A dot after the unknown word means a qualified name, so the message can say that a distinct
  // type is not taken here.
  if (at_punct(p, '.')) return std::unexpected(not_supported("a distinct type here (only columns and CAST take one)"));
  return std::unexpected(p.expected("a data type"));
}

// CCSID, FOR BIT DATA, INLINE LENGTH (LOBs only), FOR MIXED DATA and FOR SBCS DATA, in any
// order and repeated; the last CCSID wins.
[[gnu::always_inline]] inline Parsed<void> attributes(Parser& p, BuiltinType& type) {
  // The kind does not change inside the loop, so one test is enough. For other types INLINE is
  // left unread and ends the loop.
  const bool lob = type.kind == TypeKind::Blob || type.kind == TypeKind::Clob || type.kind == TypeKind::Dbclob;
  for (;;) {
    if (accept_keyword(p, "CCSID")) {
      auto v = parse_unsigned_integer(p);
      if (!v) return std::unexpected(std::move(v.error()));
      // Keeps the cast to 16 bits exact: 65535 is the highest number accepted.
      if (*v > std::numeric_limits<std::uint16_t>::max()) return std::unexpected(p.expected("a CCSID"));
      type.ccsid = static_cast<std::uint16_t>(*v);
    } else if (accept_keywords(p, "FOR", "BIT", "DATA")) {
      type.for_bit_data = true;
    } else if (lob && accept_keywords(p, "INLINE", "LENGTH")) {
      // The number is checked for form but not kept in the type.
      auto v = parse_unsigned_integer(p);
      if (!v) return std::unexpected(std::move(v.error()));
    } else if (accept_keywords(p, "FOR", "MIXED", "DATA")) {
      return std::unexpected(
          SqlError::sql_state(-604, "42611", "FOR MIXED DATA needs a mixed CCSID; the job's CCSID 37 has none"));
    } else if (!accept_keywords(p, "FOR", "SBCS", "DATA")) {
      return {};
    }
  }
}

} // namespace

// Makes the attribute loop available outside this file, for a built-in type the caller already
// holds.
Parsed<void> read_type_attributes(Parser& p, BuiltinType& type) { return attributes(p, type); }

// The token is skipped only after the whole number has been accepted, so on failure it is still
// the current one. One leading "+" is allowed; a sign alone, a decimal point or an exponent is
// refused.
Parsed<std::uint64_t> parse_unsigned_integer(Parser& p) {
  const Token& t = current_token(p);
  if (t.kind != TokenKind::Number) return std::unexpected(p.expected("an integer"));
  std::string_view digits = t.text;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty()) return std::unexpected(p.expected("an integer"));
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::unexpected(p.expected("an integer"));
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests for overflow before multiplying. With value 1844674407370955161 a digit 5 still fits
    // and gives the 64-bit maximum, while for a digit 6 the bound drops to 1844674407370955160 and
    // the number is refused.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::unexpected(p.expected("an integer"));
    value = value * 10 + digit;
  }
  skip(p);
  return value;
}

Parsed<std::uint32_t> parse_lob_length(Parser& p) {
  // No parenthesis means the default size and consumes nothing.
  if (!accept_punct(p, '(')) return static_cast<std::uint32_t>(kDefaultLobLength);
  auto n = parse_unsigned_integer(p);
  if (!n) return std::unexpected(std::move(n.error()));
  std::uint64_t unit = 1;
  if (at_keyword(p, "K")) unit = 1024;
  else if (at_keyword(p, "M")) unit = 1048576;
  else if (at_keyword(p, "G")) unit = 1073741824;
  // A unit still at 1 means no suffix was found, so the current token should be the closing
  // parenthesis and must stay.
  if (unit != 1) skip(p);
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  // The exact product: a size that overflows 64 bits is out of range as well.
  const bool overflows = *n > std::numeric_limits<std::uint64_t>::max() / unit;
  const std::uint64_t size = overflows ? 0 : *n * unit;
  // 2G is 2 * 1073741824 = 2147483648, one more than the limit, and is stored as 2147483647. The
  // same holds for 2048M; anything larger is refused below.
  if (size == kMaxLobLength + 1) return static_cast<std::uint32_t>(kMaxLobLength);
  if (overflows || size < 1 || size > kMaxLobLength) return std::unexpected(p.expected("a LOB length of 1 to 2G"));
  return static_cast<std::uint32_t>(size);
}


Parsed<void> read_data_type(Parser& p, DataType& type) {
  if (!current_token(p).is_word()) return std::unexpected(p.expected("a data type"));
  const std::string_view word = current_token(p).text; // valid as long as the parser
  skip(p);
  // The reference points into the caller's DataType, so the readers fill it in place.
  BuiltinType& t = type.form.emplace<BuiltinType>();
  bool complete = false;
  // Returns early for an error and also for a finished national type, whose ok is a success.
  if (auto ok = type_after_word(p, word, t, complete); !ok || complete) return ok;
  return attributes(p, t);
}

Parsed<DataType> parse_data_type(Parser& p) {
  return read_in_place<DataType>([&](DataType& type) { return read_data_type(p, type); });
}

Parsed<void> read_type_or_distinct_type(Parser& p, DataType& type) {
  const Token& t = current_token(p);
  // The dot test lets a schema share its name with a type word: DATE is the built-in type, DATE.X
  // a distinct type X in schema DATE.
  const bool type_word = t.is_word() && is_type_word(t.text) && !next_is_punct(p, '.');
  // A token that is no name goes to read_data_type as well, which produces the error for it.
  if (type_word || !t.is_name()) return read_data_type(p, type);
  auto name = parse_qualified_name(p);
  if (!name) return std::unexpected(std::move(name.error()));
  // The qualifier and name are joined into one text, as in MYLIB.MONEY; without a qualifier only
  // the name is kept.
  std::string text = name->qualifier ? name->qualifier->text + "." + name->name.text : name->name.text;
  type.form.emplace<DistinctType>(std::move(text));
  return {};
}

Parsed<DataType> parse_type_or_distinct_type(Parser& p) {
  return read_in_place<DataType>([&](DataType& type) { return read_type_or_distinct_type(p, type); });
}

} // namespace sql
