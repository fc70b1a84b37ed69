#include "rpg/parse/keywords.hpp"

#include <algorithm>

#include "rpg/lex/lexer.hpp"
#include "rpg/parse/operands.hpp"
#include "support/ascii.hpp"

namespace rpg {

namespace {

using Stretch = std::shared_ptr<const Lexed>;

KeywordArg argument(std::span<const Token> tokens, const Stretch& stretch, std::uint32_t end_line,
                    std::uint16_t end_col) {
  KeywordArg arg;
  arg.tokens = tokens;
  if (!tokens.empty()) arg.stretch = stretch;
  if (tokens.empty()) return arg;
  // Most arguments are one name, number or character literal, such as the 10 of INT(10): the
  // expression the parser would give is made directly. NOT alone and numbers with an exponent,
  // which the parser may refuse, go through it.
  if (tokens.size() == 1) {
    const Token& t = tokens.front();
    if (t.kind == TokenKind::Name && t.text != "NOT") {
      Expr& e = arg.expr.emplace(ExprKind::Name, t.line, t.col);
      e.text = t.text;
      return arg;
    }
    if (t.kind == TokenKind::Number && t.text.find('E') == std::string::npos) {
      arg.expr = Expr::literal(LiteralKind::Numeric, std::string(t.text), t.line, t.col);
      return arg;
    }
    if (t.kind == TokenKind::CharLit) {
      arg.expr = Expr::literal(LiteralKind::Character, std::string(t.text), t.line, t.col);
      return arg;
    }
  }
  // The argument's own messages are private: an argument that does not parse cleanly simply
  // has no expression.
  std::vector<CompileMessage> own;
  std::optional<Expr> e = parse_whole_expression(tokens, end_line, end_col, own);
  if (own.empty()) arg.expr = std::move(e);
  return arg;
}

// Cuts the argument text at the colons outside parentheses; one piece more than such colons,
// none at all for an empty text.
void split_arguments(Keyword& keyword, std::span<const Token> text, const Stretch& stretch, std::uint32_t end_line,
                     std::uint16_t end_col) {
  if (text.empty()) return;
  long depth = 0;
  std::size_t colons = 0;
  for (const Token& t : text) {
    if (t.is_op("(")) ++depth;
    else if (t.is_op(")")) --depth;
    else if (depth == 0 && t.is_op(":")) ++colons;
  }
  keyword.args.reserve(colons + 1);
  depth = 0;
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i].is_op("(")) ++depth;
    else if (text[i].is_op(")")) --depth;
    else if (depth == 0 && text[i].is_op(":")) {
      keyword.args.push_back(argument(text.subspan(from, i - from), stretch, end_line, end_col));
      from = i + 1;
    }
  }
  keyword.args.push_back(argument(text.subspan(from), stretch, end_line, end_col));
}

} // namespace

std::vector<Keyword> parse_keywords(std::span<const Token> tokens, std::uint32_t end_line, std::uint16_t end_col,
                                    std::vector<CompileMessage>& messages) {
  auto stretch = std::make_shared<const Lexed>(copy_tokens(tokens));
  return parse_keywords(stretch->tokens(), stretch, end_line, end_col, messages);
}

std::vector<Keyword> parse_keywords(std::span<const Token> tokens, const Stretch& stretch, std::uint32_t end_line,
                                    std::uint16_t end_col, std::vector<CompileMessage>& messages) {
  // Without a stretch to share, the tokens are copied once for the whole list.
  if (!stretch && !tokens.empty()) return parse_keywords(tokens, end_line, end_col, messages);
  std::vector<Keyword> out;
  // Most declarations carry one to three keywords.
  out.reserve(std::min<std::size_t>(tokens.size(), 4));
  std::size_t i = 0;
  while (i < tokens.size()) {
    const Token& head = tokens[i];
    Keyword keyword;
    keyword.line = head.line;
    keyword.col = head.col;
    if (head.kind == TokenKind::Name || head.kind == TokenKind::Special) {
      keyword.name = head.text;
    } else {
      // A stray literal, number or operator is a keyword of its own, named as a message shows it.
      keyword.name = support::ascii_upper(token_text(head));
      out.push_back(std::move(keyword));
      ++i;
      continue;
    }
    ++i;
    if (i < tokens.size() && tokens[i].is_op("(")) {
      keyword.has_parens = true;
      std::size_t open = i;
      long depth = 1;
      std::size_t close = tokens.size();
      for (std::size_t j = open + 1; j < tokens.size(); ++j) {
        if (tokens[j].is_op("(")) ++depth;
        else if (tokens[j].is_op(")") && --depth == 0) {
          close = j;
          break;
        }
      }
      if (close == tokens.size()) {
        messages.push_back(CompileMessage{{}, "RNF0202", head.line, head.col, 30});
        split_arguments(keyword, tokens.subspan(open + 1), stretch, end_line, end_col);
        out.push_back(std::move(keyword));
        break;
      }
      split_arguments(keyword, tokens.subspan(open + 1, close - open - 1), stretch, end_line, end_col);
      i = close + 1;
    }
    out.push_back(std::move(keyword));
  }
  return out;
}

} // namespace rpg
