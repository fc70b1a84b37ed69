// What turns a call into an ordered aggregate or an OLAP function: LISTAGG's overflow clause,
// ARRAY_AGG's ORDER BY, WITHIN GROUP, FROM FIRST, the null treatment and the OVER window.
#include <utility>

#include "sql/parse/productions.hpp"

namespace sql {

namespace {

// Builds the expression around a call whose arguments have already been read, from the inside out.
// parse_call_suffix first wraps the call as an ordered aggregate when sort keys or an overflow
// clause belong to it, then wraps that result in a window when OVER follows. An overflow clause
// read by parse_listagg_overflow is handed to parse_call_suffix as a separate value, while
// parse_array_agg_ordering builds its aggregate directly. Tokens are consumed through the shared
// parser, and the first failure is returned at once without moving the position back.
Expr ordered_aggregate(expr::FunctionCall call, std::vector<SortKey> keys, std::optional<ListaggOverflow> overflow) {
  return Expr(expr::OrderedAggregate{Box<OrderedAggregateRecord>(
      OrderedAggregateRecord{std::move(call), std::move(keys), std::move(overflow)})});
}

// The parts of OVER ( ... ) after the "(", up to and including the ")".
Parsed<WindowSpec> window_spec(Parser& p) {
  WindowSpec spec;
  // The three parts are each optional but are tried in this fixed order, so OVER () gives an empty
  // spec, and a PARTITION BY written after ORDER BY fails at the ")" check.
  if (accept_keywords(p, "PARTITION", "BY")) {
    do {
      auto value = parse_guarded_condition(p);
      if (!value) return std::unexpected(std::move(value.error()));
      spec.partition_by.push_back(std::move(*value));
    } while (accept_punct(p, ','));
  }
  if (accept_keywords(p, "ORDER", "BY")) {
    auto keys = parse_sort_list(p);
    if (!keys) return std::unexpected(std::move(keys.error()));
    spec.order_by = std::move(*keys);
  }
  // Which word was found has to be remembered before it is skipped; false in frame.rows then
  // stands for RANGE.
  const bool rows = at_keyword(p, "ROWS");
  if (rows || at_keyword(p, "RANGE")) {
    skip(p);
    WindowFrame frame;
    frame.rows = rows;
    if (accept_keyword(p, "BETWEEN")) {
      auto start = parse_frame_bound(p);
      if (!start) return std::unexpected(std::move(start.error()));
      if (auto ok = expect_keyword(p, "AND"); !ok) return std::unexpected(std::move(ok.error()));
      auto end = parse_frame_bound(p);
      if (!end) return std::unexpected(std::move(end.error()));
      frame.start = std::move(*start);
      frame.end = std::move(*end);
    } else {
      // With a single bound only the start is filled in, and frame.end keeps its default value.
      auto start = parse_frame_bound(p);
      if (!start) return std::unexpected(std::move(start.error()));
      frame.start = std::move(*start);
    }
    spec.frame = std::move(frame);
  }
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  return spec;
}

} // namespace

// The bounds made of fixed words are tried first, since the last resort is to read an expression
// as the offset. UNBOUNDED is tested twice, which relies on a failed two-word match consuming
// nothing. For 2 PRECEDING the offset is 2 and the word after it picks the kind.
Parsed<FrameBound> parse_frame_bound(Parser& p) {
  if (accept_keywords(p, "UNBOUNDED", "PRECEDING")) return FrameBound{FrameBoundKind::unbounded_preceding, std::nullopt};
  if (accept_keywords(p, "UNBOUNDED", "FOLLOWING")) return FrameBound{FrameBoundKind::unbounded_following, std::nullopt};
  if (accept_keywords(p, "CURRENT", "ROW")) return FrameBound{FrameBoundKind::current_row, std::nullopt};
  // The offset is a value: it goes one level deeper, as every nested expression does.
  auto offset = guarded(p, [&] { return parse_additive(p); });
  if (!offset) return std::unexpected(std::move(offset.error()));
  if (accept_keyword(p, "PRECEDING")) return FrameBound{FrameBoundKind::preceding, std::move(*offset)};
  if (auto ok = expect_keyword(p, "FOLLOWING"); !ok) return std::unexpected(std::move(ok.error()));
  return FrameBound{FrameBoundKind::following, std::move(*offset)};
}

Parsed<std::optional<ListaggOverflow>> parse_listagg_overflow(Parser& p, std::string_view name) {
  // An empty optional is a success here and means that no clause was written; for a function other
  // than LISTAGG, the ON is not even looked at.
  if (name != "LISTAGG" || !accept_keywords(p, "ON", "OVERFLOW")) return std::optional<ListaggOverflow>{};
  // ON OVERFLOW ERROR still gives a filled optional holding a default record, so parse_call_suffix
  // can tell it from a missing clause.
  if (accept_keyword(p, "ERROR")) return std::optional<ListaggOverflow>{ListaggOverflow{}};
  if (auto ok = expect_keyword(p, "TRUNCATE"); !ok) return std::unexpected(std::move(ok.error()));
  ListaggOverflow overflow{true, std::nullopt, false};
  // The filler may be left out, but WITH COUNT or WITHOUT COUNT may not. TRUNCATE '...' WITHOUT
  // COUNT keeps '...' as the filler and leaves with_count false.
  if (current_token(p).kind == TokenKind::StringLiteral) overflow.filler = advance(p).text;
  if (accept_keyword(p, "WITH")) {
    overflow.with_count = true;
  } else if (auto ok = expect_keyword(p, "WITHOUT"); !ok) {
    return std::unexpected(std::move(ok.error()));
  }
  if (auto ok = expect_keyword(p, "COUNT"); !ok) return std::unexpected(std::move(ok.error()));
  return std::optional<ListaggOverflow>{std::move(overflow)};
}

// The keys stand inside the call's own parentheses, so the ")" consumed here is the one that
// closes the call.
Parsed<Expr> parse_array_agg_ordering(Parser& p, expr::FunctionCall call) {
  if (auto ok = expect_keyword(p, "ORDER"); !ok) return std::unexpected(std::move(ok.error()));
  if (auto ok = expect_keyword(p, "BY"); !ok) return std::unexpected(std::move(ok.error()));
  auto keys = parse_sort_list(p);
  if (!keys) return std::unexpected(std::move(keys.error()));
  if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
  return ordered_aggregate(std::move(call), std::move(*keys), std::nullopt);
}

Parsed<Expr> parse_call_suffix(Parser& p, expr::FunctionCall call, std::optional<ListaggOverflow> overflow) {
  Expr function;
  if (at_keywords(p, {"WITHIN", "GROUP"})) {
    skip(p);
    skip(p);
    if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
    if (auto ok = expect_keyword(p, "ORDER"); !ok) return std::unexpected(std::move(ok.error()));
    if (auto ok = expect_keyword(p, "BY"); !ok) return std::unexpected(std::move(ok.error()));
    auto keys = parse_sort_list(p);
    if (!keys) return std::unexpected(std::move(keys.error()));
    if (auto ok = expect_punct(p, ')'); !ok) return std::unexpected(std::move(ok.error()));
    function = ordered_aggregate(std::move(call), std::move(*keys), std::move(overflow));
  } else if (overflow) {
    // Without WITHIN GROUP the overflow clause still needs the aggregate record, with no sort
    // keys, because a plain function call would lose it.
    function = ordered_aggregate(std::move(call), {}, std::move(overflow));
  } else {
    function = Expr(std::move(call));
  }

  // FROM FIRST leaves no trace and FROM LAST is refused, each only where a null treatment or
  // OVER follows it: a FROM that starts the query's FROM clause (FROM FIRST, FROM LAST as table
  // names) stays for the caller.
  const bool window_follows =
      peek_keyword_at(p, 2, "IGNORE") || peek_keyword_at(p, 2, "RESPECT") || peek_keyword_at(p, 2, "OVER");
  // Offset 2 is the word after the pair. In FROM FIRST IGNORE NULLS OVER it is IGNORE, so the pair
  // is skipped; in FROM FIRST WHERE it is WHERE, so both words stay unread.
  if (at_keywords(p, {"FROM", "FIRST"}) && window_follows) {
    skip(p);
    skip(p);
  } else if (at_keywords(p, {"FROM", "LAST"}) && window_follows) {
    return std::unexpected(not_supported("NTH_VALUE ... FROM LAST"));
  }

  bool ignore_nulls = false;
  if (at_keywords(p, {"RESPECT", "NULLS"}) || at_keywords(p, {"IGNORE", "NULLS"})) {
    // This must be read before the two skips. RESPECT NULLS leaves it false, the same as writing
    // no null treatment.
    ignore_nulls = at_keyword(p, "IGNORE");
    skip(p);
    skip(p);
    // Once a null treatment has been consumed OVER is required; without one, a missing OVER just
    // ends the suffix.
    if (!at_keyword(p, "OVER")) return std::unexpected(p.expected("OVER"));
  } else if (!at_keyword(p, "OVER")) {
    return function;
  }
  skip(p);
  if (auto ok = expect_punct(p, '('); !ok) return std::unexpected(std::move(ok.error()));
  auto spec = window_spec(p);
  if (!spec) return std::unexpected(std::move(spec.error()));
  // The number is taken only after the whole spec has been read, so a spec that fails uses up
  // none, and a window read inside the spec gets a lower number than the one around it.
  const std::uint64_t number = p.next_window++;
  return Expr(expr::Window{Box<WindowRecord>(WindowRecord{std::move(*spec), std::move(function), number, ignore_nulls})});
}

} // namespace sql
