// Lexes and parses arbitrary RPG text: the first byte chooses free form (the text after a
// **FREE line) or fixed form (the text as it is). Besides crashes and hangs it checks that the
// lexer, the expression parser and the parse driver keep their promises: every token and message
// has a place, a parsed tree copies to an equal tree, and nesting is refused at most once per
// operand parsed. Meant to run also under a 1 MiB stack (ulimit -s 1024).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rpg/lex/lexer.hpp"
#include "rpg/parse/driver.hpp"
#include "rpg/parse/expr_parser.hpp"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  bool free_form = data[0] & 1;
  std::string_view body(reinterpret_cast<const char*>(data) + 1, size - 1);

  // The lexer and the expression parser over the text's lines as segments.
  std::vector<rpg::SourceSegment> segments;
  std::uint32_t number = 1;
  for (std::size_t start = 0; start <= body.size(); ++number) {
    std::size_t lf = body.find('\n', start);
    std::string_view line = body.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    // A segment views its text: the line is a view of the input, which outlives the call.
    segments.push_back(rpg::SourceSegment{line, number, std::uint16_t(free_form ? 1 : 8)});
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  std::vector<rpg::CompileMessage> messages;
  const rpg::Lexed lexed = rpg::lex(segments, messages);
  const std::span<const rpg::Token> tokens = lexed.tokens();
  for (const rpg::Token& t : tokens) require(t.line >= 1 && t.line < number + 1 && t.col >= 1);
  for (const rpg::CompileMessage& m : messages) require(m.line >= 1 && m.column >= 1 && !m.id.empty());

  rpg::ExprCursor cursor;
  cursor.tokens = tokens;
  cursor.end_line = number;
  cursor.end_col = 1;
  cursor.allow_opcode_builtins = data[0] & 2;
  while (cursor.pos < tokens.size()) {
    std::size_t before = cursor.pos;
    std::vector<rpg::CompileMessage> expr_messages;
    std::optional<rpg::Expr> e = rpg::parse_expr(cursor, 0, expr_messages);
    require(cursor.depth == 0);
    std::size_t nesting = 0;
    for (const rpg::CompileMessage& m : expr_messages) nesting += m.id == "RNF0386";
    require(nesting <= 1);
    if (e) {
      rpg::Expr copy = *e;
      require(copy == *e);
      (void)rpg::describe(copy);
    }
    if (cursor.pos == before) ++cursor.pos; // an operator left unread
  }

  // The reader and the parse driver over the whole text.
  std::string text = free_form ? "**FREE\n" + std::string(body) : std::string(body);
  rpg::IncludeContext context;
  rpg::ReaderOutput read = rpg::read_source(rpg::source_from_text("*LIBL", "QRPGLESRC", "MAIN", text), {}, context, 32);
  rpg::ParseOutput parsed = rpg::parse_program(read.lines);
  for (const rpg::CompileMessage& m : parsed.messages) require(!m.id.empty() && m.line <= read.lines.size());
  rpg::Program copy = parsed.program;
  require(copy == parsed.program);
  return 0;
}
