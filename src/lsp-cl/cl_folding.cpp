/*
 * Finds a CL program's blocks in one pass over its statements, with a stack of the lines where
 * blocks opened. A conditional statement counts as an opener only if the command nested in it
 * finally opens a block. A close pops the latest line and forms a pair; the pairs are then sorted
 * and turned into 0-based ranges.
 */
#include "lsp-cl/cl_folding.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace lspcl {

namespace {

enum class Role { None, Opens, Closes, Conditional };

Role role_of(const cl::ClStatementKind& kind) {
  using namespace cl::stmt;
  // Statement types not named here fall to None, so a new block statement folds only once it is
  // added to a branch.
  return std::visit(
      [](const auto& s) {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, EndPgm> || std::is_same_v<S, EndDo> || std::is_same_v<S, EndSelect> ||
                      std::is_same_v<S, EndSubr>)
          return Role::Closes;
        else if constexpr (std::is_same_v<S, Pgm> || std::is_same_v<S, Do> || std::is_same_v<S, DoWhile> ||
                           std::is_same_v<S, DoUntil> || std::is_same_v<S, DoFor> || std::is_same_v<S, Select> ||
                           std::is_same_v<S, Subr>)
          return Role::Opens;
        else if constexpr (std::is_same_v<S, If> || std::is_same_v<S, When> || std::is_same_v<S, MonMsg> ||
                           std::is_same_v<S, Else> || std::is_same_v<S, Otherwise>)
          return Role::Conditional;
        else
          return Role::None;
      },
      kind);
}

// The command an IF, WHEN, MONMSG, ELSE or OTHERWISE runs (THEN, EXEC or CMD), if any.
const cl::ClStatement* nested_command(const cl::ClStatement& s) {
  const cl::Nested* nested = nullptr;
  if (const auto* x = std::get_if<cl::stmt::If>(&s.kind)) nested = &x->then;
  if (const auto* x = std::get_if<cl::stmt::When>(&s.kind)) nested = &x->then;
  if (const auto* x = std::get_if<cl::stmt::MonMsg>(&s.kind)) nested = &x->exec;
  if (const auto* x = std::get_if<cl::stmt::Else>(&s.kind)) nested = &x->command;
  if (const auto* x = std::get_if<cl::stmt::Otherwise>(&s.kind)) nested = &x->command;
  return nested && *nested ? &***nested : nullptr;
}

// Whether the statement's nested command, through any further IF ... THEN(IF ...), opens a block.
bool opens_through_nested(const cl::ClStatement& s) {
  // IF THEN(IF THEN(DO)) passes the inner IF and stops at DO, giving true; an IF around a plain
  // command gives false.
  for (const cl::ClStatement* n = nested_command(s); n; n = nested_command(*n)) {
    Role role = role_of(n->kind);
    if (role != Role::Conditional) return role == Role::Opens;
  }
  return false;
}

std::uint32_t capped(std::uint64_t line) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(line, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace

std::vector<lsp::FoldingRange> cl_folding_ranges(std::span<const cl::ClStatement> statements) {
  std::vector<std::uint64_t> open;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
  for (const cl::ClStatement& s : statements) {
    switch (role_of(s.kind)) {
    case Role::Closes:
      if (open.empty()) break;
      // A block closed on its opening line gives no pair but is still popped, or the next close
      // would match it.
      if (s.line > open.back()) pairs.emplace_back(capped(open.back()), capped(s.line));
      open.pop_back();
      break;
    case Role::Opens: open.push_back(s.line); break;
    case Role::Conditional:
      if (opens_through_nested(s)) open.push_back(s.line);
      break;
    case Role::None: break;
    }
  }
  // Inner blocks close first: PGM on 1, DO on 3, ENDDO on 6, ENDPGM on 9 give (3,6), (1,9);
  // sorting puts the outer one first.
  std::sort(pairs.begin(), pairs.end());
  std::vector<lsp::FoldingRange> ranges;
  ranges.reserve(pairs.size());
  for (auto [start, end] : pairs) ranges.push_back(lsp::FoldingRange{start == 0 ? 0 : start - 1, end - 1});
  return ranges;
}

} // namespace lspcl
