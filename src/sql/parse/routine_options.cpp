// The options of a routine definition, read in any order with the last one written winning; the
// EXTERNAL NAME value; the choice of the body; and the SET OPTION list that triggers share.
#include <limits>
#include <string_view>

#include "sql/parse/productions.hpp"
#include "sql/parse/routine_parts.hpp"

namespace sql {

namespace {

// The ";" or the end that ends the statement: the readers that take "whatever token follows"
// never take it, so that an error stays in its own statement and the next one is still read.
bool at_statement_end(const Parser& p) { return at_end_of_statement(p) || at_punct(p, ';'); }

// Maps the word after LANGUAGE to its enumerator. The whole word is compared, so RPG and RPGLE
// cannot be confused whatever their order in the table, and CPP shares the enumerator of C.
Parsed<RoutineLanguage> parse_language(Parser& p) {
  if (at_statement_end(p)) return std::unexpected(p.expected("a language"));
  const Token word = advance(p); // whatever follows LANGUAGE; errors name the token after it
  if (!word.is_word()) return std::unexpected(p.expected("a language"));
  struct Row {
    std::string_view word;
    RoutineLanguage language;
  };
  static constexpr Row kLanguages[] = {
      {"SQL", RoutineLanguage::Sql},     {"RPGLE", RoutineLanguage::Rpgle},     {"RPG", RoutineLanguage::Rpg},
      {"CL", RoutineLanguage::Cl},       {"C", RoutineLanguage::C},             {"CPP", RoutineLanguage::C},
      {"COBOL", RoutineLanguage::Cobol}, {"COBOLLE", RoutineLanguage::Cobolle}, {"JAVA", RoutineLanguage::Java},
      {"PLI", RoutineLanguage::Pli},
  };
  for (const Row& row : kLanguages)
    if (word.text == row.word) return row.language;
  return std::unexpected(p.expected("SQL, RPGLE, RPG, CL, C, COBOL, COBOLLE, JAVA or PLI"));
}

// The longer form has to be tried first. If GENERAL were accepted before it, WITH NULLS would be
// left over, would match no option, and would be taken for the start of the body.
Parsed<ParameterStyle> parse_parameter_style(Parser& p) {
  if (accept_keywords(p, "GENERAL", "WITH", "NULLS")) return ParameterStyle::GeneralWithNulls;
  if (accept_keyword(p, "GENERAL")) return ParameterStyle::General;
  if (accept_keyword(p, "SQL")) return ParameterStyle::Sql;
  if (accept_keyword(p, "DB2SQL")) return ParameterStyle::Db2Sql;
  if (accept_keyword(p, "DB2GENERAL")) return ParameterStyle::Db2General;
  if (accept_keyword(p, "JAVA")) return ParameterStyle::Java;
  return std::unexpected(p.expected("SQL, GENERAL, GENERAL WITH NULLS, DB2SQL, DB2GENERAL or JAVA"));
}

// A number no greater than `limit`; a greater one is `what` expected, at the token after it.
Parsed<std::uint64_t> parse_bounded_count(Parser& p, std::uint64_t limit, std::string_view what) {
  auto n = parse_unsigned_integer(p);
  if (!n) return n;
  // This check is what lets the callers narrow the result with a static_cast. With a limit of
  // 65535, a count of 65536 is refused here, where the cast to 16 bits would turn it into 0.
  if (*n > limit) return std::unexpected(p.expected(what));
  return n;
}

// No "(" leaves parameter_types unset, while "()" sets it to an empty list, so a function named
// without a signature stays distinct from one with no parameters. parse_parameter_types expects
// the "(" to be consumed already, as it is here.
Parsed<body::Sourced> parse_source(Parser& p) {
  auto function = parse_qualified_name(p);
  if (!function) return std::unexpected(std::move(function.error()));
  body::Sourced source{std::move(*function), std::nullopt};
  if (!accept_punct(p, '(')) return source;
  auto types = parse_parameter_types(p);
  if (!types) return std::unexpected(std::move(types.error()));
  source.parameter_types = std::move(*types);
  return source;
}

// One option at the current token: whether one was read, or its error.
Parsed<bool> parse_option(Parser& p, bool is_function, RoutineOptions& o, std::optional<body::Sourced>& source) {
  if (at_statement_end(p)) return false;
  if (at_keyword(p, "SOURCE")) {
    // SOURCE is tested without being consumed, so for a procedure it is left in place and ends the
    // options like any other unknown word.
    if (!is_function) return false;
    skip(p);
    auto read = parse_source(p);
    if (!read) return std::unexpected(std::move(read.error()));
    source = std::move(*read);
  } else if (accept_keyword(p, "DETERMINISTIC")) {
    o.deterministic = true;
  } else if (accept_keyword(p, "LANGUAGE")) {
    auto language = parse_language(p);
    if (!language) return std::unexpected(std::move(language.error()));
    o.language = *language;
  } else if (accept_keyword(p, "SPECIFIC")) {
    auto name = parse_qualified_name(p);
    if (!name) return std::unexpected(std::move(name.error()));
    o.specific_name = std::move(*name);
  } else if (accept_keywords(p, "NOT", "DETERMINISTIC")) {
    o.deterministic = false;
  } else if (accept_keywords(p, "NO", "SQL")) {
    o.sql_data_access = SqlDataAccess::NoSql;
  } else if (accept_keywords(p, "CONTAINS", "SQL")) {
    o.sql_data_access = SqlDataAccess::ContainsSql;
  } else if (accept_keywords(p, "READS", "SQL", "DATA")) {
    o.sql_data_access = SqlDataAccess::ReadsSqlData;
  } else if (accept_keywords(p, "MODIFIES", "SQL", "DATA")) {
    o.sql_data_access = SqlDataAccess::ModifiesSqlData;
  } else if (accept_keywords(p, "DYNAMIC", "RESULT", "SETS") || accept_keywords(p, "RESULT", "SETS")) {
    // DYNAMIC may be left out. The limit is the largest value that the 16-bit result_sets can
    // hold.
    auto n = parse_bounded_count(p, std::numeric_limits<std::uint16_t>::max(), "a count of result sets");
    if (!n) return std::unexpected(std::move(n.error()));
    o.result_sets = static_cast<std::uint16_t>(*n);
  } else if (accept_keywords(p, "COMMIT", "ON", "RETURN")) {
    if (accept_keyword(p, "YES")) o.commit_on_return = true;
    else if (auto ok = expect_keyword(p, "NO"); !ok) return std::unexpected(std::move(ok.error()));
  } else if (accept_keywords(p, "PARAMETER", "STYLE")) {
    auto style = parse_parameter_style(p);
    if (!style) return std::unexpected(std::move(style.error()));
    o.parameter_style = *style;
  } else if (accept_keywords(p, "PARAMETER", "CCSID")) {
    if (at_statement_end(p)) return std::unexpected(p.expected("a CCSID"));
    // The CCSID is not interpreted: whichever single token follows is described and kept as text.
    o.noted_options.push_back("PARAMETER CCSID " + describe_token(advance(p)));
  } else if (accept_keyword(p, "EXTERNAL")) {
    // EXTERNAL starts two unrelated options. With ACTION it changes no_external_action alone;
    // otherwise it marks the routine external, which later makes parse_routine_body return
    // body::External. The name is optional, so plain EXTERNAL leaves external_name as it was.
    if (accept_keyword(p, "ACTION")) {
      o.no_external_action = false;
    } else {
      o.external = true;
      if (accept_keyword(p, "NAME")) {
        auto name = parse_external_name(p);
        if (!name) return std::unexpected(std::move(name.error()));
        o.external_name = std::move(*name);
      }
    }
  } else if (accept_keywords(p, "NO", "EXTERNAL", "ACTION")) {
    o.no_external_action = true;
  } else if (accept_keywords(p, "PROGRAM", "TYPE")) {
    if (accept_keyword(p, "SUB")) o.program_type_sub = true;
    else if (auto ok = expect_keyword(p, "MAIN"); !ok) return std::unexpected(std::move(ok.error()));
  } else if (accept_keywords(p, "CALLED", "ON", "NULL", "INPUT")) {
    o.returns_null_on_null_input = false;
  } else if (accept_keywords(p, "RETURNS", "NULL", "ON", "NULL", "INPUT")) {
    o.returns_null_on_null_input = true;
  } else if (accept_keywords(p, "NOT", "FENCED")) {
    o.not_fenced = true;
  } else if (accept_keyword(p, "FENCED")) {
    o.not_fenced = false;
  } else if (accept_keywords(p, "ALLOW", "PARALLEL")) {
    o.allow_parallel = true;
  } else if (accept_keywords(p, "DISALLOW", "PARALLEL")) {
    o.allow_parallel = false;
  } else if (accept_keywords(p, "FINAL", "CALL")) {
    o.final_call = true;
  } else if (accept_keywords(p, "NO", "FINAL", "CALL")) {
    o.final_call = false;
  } else if (accept_keyword(p, "SCRATCHPAD")) {
    // SCRATCHPAD without a number means a length of 100; SCRATCHPAD 200 overwrites that with 200,
    // and NO SCRATCHPAD clears the value.
    o.scratchpad = 100;
    if (current_token(p).kind == TokenKind::Number) {
      auto n = parse_bounded_count(p, std::numeric_limits<std::uint32_t>::max(), "a scratchpad length");
      if (!n) return std::unexpected(std::move(n.error()));
      o.scratchpad = static_cast<std::uint32_t>(*n);
    }
  } else if (accept_keywords(p, "NO", "SCRATCHPAD")) {
    o.scratchpad.reset();
  } else if (accept_keyword(p, "DBINFO")) {
    o.dbinfo = true;
  } else if (accept_keywords(p, "NO", "DBINFO")) {
    o.dbinfo = false;
  } else if (accept_keywords(p, "SET", "OPTION")) {
    // Both words must match, so a body such as SET X = 1 is not mistaken for this option. Several
    // SET OPTION lists add to the same vector.
    if (auto ok = parse_set_options(p, o.set_options); !ok) return std::unexpected(std::move(ok.error()));
  } else if (accept_keywords(p, "OLD", "SAVEPOINT", "LEVEL")) {
    o.new_savepoint_level = false;
  } else if (accept_keywords(p, "NEW", "SAVEPOINT", "LEVEL")) {
    o.new_savepoint_level = true;
  } else if (accept_keywords(p, "INHERIT", "SPECIAL", "REGISTERS")) {
    o.default_special_registers = false;
  } else if (accept_keywords(p, "DEFAULT", "SPECIAL", "REGISTERS")) {
    o.default_special_registers = true;
  } else if (accept_keywords(p, "STATEMENT", "DETERMINISTIC")) {
    o.noted_options.emplace_back("STATEMENT DETERMINISTIC");
  } else if (accept_keywords(p, "SYSTEM_TIME", "SENSITIVE")) {
    // Whether the routine's queries of temporal tables follow CURRENT TEMPORAL SYSTEM_TIME.
    if (!at_keyword(p, "YES") && !at_keyword(p, "NO")) return std::unexpected(p.expected("YES or NO"));
    // The word was checked above, so advance takes exactly YES or NO.
    o.noted_options.push_back("SYSTEM_TIME SENSITIVE " + std::string(advance(p).text));
  } else if (accept_keyword(p, "CARDINALITY")) {
    auto n = parse_unsigned_integer(p);
    if (!n) return std::unexpected(std::move(n.error()));
    // No upper limit is needed, since the number is written back as text and not narrowed.
    o.noted_options.push_back("CARDINALITY " + std::to_string(*n));
  } else if (accept_keywords(p, "NOT", "SECURED") || accept_keyword(p, "SECURED")) {
    o.noted_options.emplace_back("SECURED");
  } else if (accept_keywords(p, "ALLOW", "DEBUG", "MODE") || accept_keywords(p, "DISALLOW", "DEBUG", "MODE") ||
             accept_keywords(p, "DISABLE", "DEBUG", "MODE")) {
    // Accepted; nothing is kept.
  } else if (at_keyword(p, "AUTONOMOUS") || at_keyword(p, "WRAPPED") || at_keywords(p, {"CONCURRENT", "ACCESS"})) {
    // These are reported as unsupported instead of falling through to the final branch, where they
    // would be read as the start of the body. The keyword is left unconsumed so that the message
    // can quote it.
    return std::unexpected(not_supported("routines " + std::string(current_token(p).text)));
  } else {
    // Nothing has been consumed here, and the body is read from this same token. That depends on
    // accept_keywords taking all its words or none: NO alone is tried by several branches before
    // one fits.
    return false;
  }
  return true;
}

} // namespace

// Repeats parse_option until it reports that no option starts here. The loop ends because each
// option that is read consumes at least one token. On an error, options already stored stay in
// `options`.
Parsed<void> parse_routine_options(Parser& p, bool is_function, RoutineOptions& options,
                                   std::optional<body::Sourced>& source) {
  while (true) {
    auto read = parse_option(p, is_function, options, source);
    if (!read) return std::unexpected(std::move(read.error()));
    if (!*read) return {};
  }
}

Parsed<RoutineBody> parse_routine_body(Parser& p, const RoutineOptions& options, std::optional<body::Sourced> source) {
  // The order sets the precedence: SOURCE first, then EXTERNAL, then an SQL body. The first two
  // return without reading a token, so a body written after them fails the end-of-statement check
  // in parse_routine_definition.
  if (source) return std::move(*source);
  if (options.external) return body::External{};
  if (at_statement_end(p)) return std::unexpected(p.expected("a routine body or EXTERNAL"));
  // An omitted LANGUAGE counts as SQL. LANGUAGE C without EXTERNAL stops here, before its next
  // token is parsed as an SQL PL statement.
  if (options.language && *options.language != RoutineLanguage::Sql)
    return std::unexpected(p.expected("EXTERNAL for a routine that is not LANGUAGE SQL"));
  auto statement = parse_pl_statement_nested(p);
  if (!statement) return std::unexpected(std::move(statement.error()));
  return body::Sql{Box<pl::PlStatement>(std::move(*statement))};
}

Parsed<std::string> parse_external_name(Parser& p) {
  // A string literal is returned whole; its text is not split into library, program and entry.
  if (current_token(p).kind == TokenKind::StringLiteral) return std::string(advance(p).text);
  auto first = expect_name(p);
  if (!first) return std::unexpected(std::move(first.error()));
  std::string name = first->text;
  // Must come before the separator is accepted below, which takes "/" and "." alike. With SQL
  // naming LIB/PGM is therefore an error, while LIB.PGM passes and is stored as LIB/PGM.
  if (p.naming == Naming::sql && at_punct(p, '/'))
    return std::unexpected(
        SqlError::sql_state(-5016, "42833", name + "/...: a qualified name in SQL naming takes a period"));
  if (accept_punct(p, '/') || accept_punct(p, '.')) {
    auto second = expect_name(p);
    if (!second) return std::unexpected(std::move(second.error()));
    name += "/" + second->text;
  }
  if (accept_punct(p, '(')) {
    auto entry = expect_name(p);
    if (!entry) return std::unexpected(std::move(entry.error()));
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
    // LIB.PGM(ENTRY) ends up as LIB/PGM(ENTRY). The entry may also follow a program name that has
    // no library.
    name += "(" + entry->text + ")";
  }
  return name;
}

namespace {

// One value of SET OPTION, kept as its text: a token with an optional "*" (*NONE), a qualified
// object (QSYS/QASCII), or a parenthesised list (DECRESULT = (31, 31, 00)).
Parsed<void> skip_option_value(Parser& p) {
  if (accept_punct(p, '(')) {
    // The depth starts at 1 because the first "(" is already consumed. The skip runs after each
    // token is judged, so the closing ")" is consumed too before the loop ends. For (1, (2)) the
    // depth goes 1, 2, 1, 0. A ";" inside the list is an error, which keeps an unclosed list from
    // running into the next statement.
    for (std::size_t depth = 1; depth > 0; skip(p)) {
      if (at_statement_end(p)) return std::unexpected(p.expected(")"));
      if (at_punct(p, '(')) ++depth;
      else if (at_punct(p, ')')) --depth;
    }
    return {};
  }
  accept_punct(p, '*');
  if (at_statement_end(p)) return std::unexpected(p.expected("a value"));
  skip(p);
  // The separator is taken only when a name follows it, so the two skips consume exactly the
  // separator and that name.
  if ((at_punct(p, '/') || at_punct(p, '.')) && peek_next(p).is_name()) {
    skip(p);
    skip(p);
  }
  return {};
}

} // namespace

// Reads at least one entry, and goes on as long as a comma follows. Entries are appended, so those
// read before an error remain in `options`.
Parsed<void> parse_set_options(Parser& p, std::vector<SetOption>& options) {
  do {
    if (at_statement_end(p)) return std::unexpected(p.expected("an option"));
    const Token option = advance(p); // errors name the token after it
    if (!option.is_word()) return std::unexpected(p.expected("an option"));
    if (auto ok = expect_punct(p, '='); !ok) return std::unexpected(std::move(ok.error()));
    // Set after the "=", so that DBGVIEW = *SOURCE is stored with the value *SOURCE. Commas inside
    // parentheses belong to the value, because skip_option_value has passed them before the loop
    // looks for its own comma.
    const std::size_t start = p.position;
    if (auto ok = skip_option_value(p); !ok) return ok;
    options.push_back({std::string(option.text), p.text_since(start)});
  } while (accept_punct(p, ','));
  return {};
}

} // namespace sql
