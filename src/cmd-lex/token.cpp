#include "cmd-lex/token.hpp"

#include <optional>
#include <type_traits>
#include <utility>

#include "cmd-lex/ascii.hpp"
#include "msgcat/text_chars.hpp"
#include "support/utf8.hpp"

namespace cmdlex {

// ---- Token: copy and destruction without recursion -------------------------------------------

namespace {

// The same token with its nested list left empty.
Token::Value shallow(const Token::Value& value) {
  return std::visit(
      [](const auto& v) -> Token::Value {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Keyword>) return Keyword{v.name, {}, v.prompt};
        else if constexpr (std::is_same_v<T, Builtin>) return Builtin{v.name, {}};
        else if constexpr (std::is_same_v<T, Group>) return Group{};
        else return v;
      },
      value);
}

} // namespace

const TokenList* Token::children() const {
  if (auto* k = as<Keyword>()) return &k->value;
  if (auto* b = as<Builtin>()) return &b->args;
  if (auto* g = as<Group>()) return &g->items;
  return nullptr;
}

TokenList* Token::children() { return const_cast<TokenList*>(std::as_const(*this).children()); }

Token::Token(const Token& other) : value(shallow(other.value)) {
  const TokenList* from = other.children();
  if (!from || from->empty()) return;
  std::vector<std::pair<const TokenList*, TokenList*>> work{{from, children()}};
  while (!work.empty()) {
    auto [src, dst] = work.back();
    work.pop_back();
    dst->reserve(src->size()); // no reallocation below, so pointers into dst stay valid
    for (const Token& t : *src) {
      dst->push_back(Token(shallow(t.value)));
      if (const TokenList* nested = t.children(); nested && !nested->empty())
        work.emplace_back(nested, dst->back().children());
    }
  }
}

Token& Token::operator=(const Token& other) {
  if (this != &other) *this = Token(other);
  return *this;
}

Token::~Token() {
  TokenList* nested = children();
  if (!nested || nested->empty()) return;
  // Take the subtree apart level by level; every token is destroyed with an empty list.
  TokenList work = std::move(*nested);
  while (!work.empty()) {
    Token t = std::move(work.back());
    work.pop_back();
    if (TokenList* inner = t.children()) {
      for (Token& c : *inner) work.push_back(std::move(c));
      inner->clear();
    }
  }
}

// ---- Tokenizing ------------------------------------------------------------------------------

namespace {

bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

bool cmd_is_name_char(char32_t c) {
  if (c >= 0x80) return msgcat::is_national_name_char(c);
  return is_ascii_letter(c) || is_ascii_digit(c) || c == '#' || c == '$' || c == '.' || c == '@' || c == '_';
}

namespace {

bool is_word_stop(char32_t c) { return msgcat::is_white_space(c) || c == '\'' || c == '(' || c == ')'; }

// The characters of a variable's name: those of a name without the period.
bool is_variable_char(char32_t c) { return c != '.' && cmd_is_name_char(c); }

bool is_operator_continuation(char32_t c) {
  return !msgcat::is_white_space(c) && c != '(' && c != ')' && c != '%' && c != '&';
}

// A character that can begin a part of a qualified name after its "/": an object name, a
// special value (*ALL) or a variable (&OBJ). A digit, a sign, "%" or "(" begins none.
bool begins_name_part(char32_t c) { return is_ascii_letter(c) || msgcat::is_name_special(c) || c == '*' || c == '&'; }

// A comparison, logical or concatenation operator written as a symbol, and how many characters
// it takes.
struct SymbolOperator {
  const char* text;
  std::size_t length;
};

// The operator that the symbol c spells when `next` follows it (0 at the end of the line):
// <= >= ¬= ¬< ¬> || |> |< take two characters, the symbols alone one. None for other characters.
std::optional<SymbolOperator> symbol_operator(char32_t c, char32_t next) {
  switch (c) {
  case '<': return next == '=' ? SymbolOperator{"*LE", 2} : SymbolOperator{"*LT", 1};
  case '>': return next == '=' ? SymbolOperator{"*GE", 2} : SymbolOperator{"*GT", 1};
  case '=': return SymbolOperator{"*EQ", 1};
  case U'\u00AC':
  case '^':
    if (next == '<') return SymbolOperator{"*NL", 2};
    if (next == '=') return SymbolOperator{"*NE", 2};
    if (next == '>') return SymbolOperator{"*NG", 2};
    return SymbolOperator{"*NOT", 1};
  case '|':
    if (next == '|') return SymbolOperator{"*CAT", 2};
    if (next == '>') return SymbolOperator{"*TCAT", 2};
    if (next == '<') return SymbolOperator{"*BCAT", 2};
    return SymbolOperator{"*OR", 1};
  default: return std::nullopt;
  }
}

// The operator symbols that may be written directly against a number, each beginning an operator
// token of its own: 2+1, 10*&N, 1=&X, 5|| 'A'. A "/" is handled apart.
bool is_operator_symbol(char32_t c) { return c == '+' || c == '-' || c == '*' || symbol_operator(c, 0); }

// The operator words that "*" begins when it is written against an operand (&X*GT 5, 'A'*AND&B),
// without their "*".
constexpr std::string_view kOperatorWords[] = {"EQ", "GT",  "LT", "GE",  "LE",   "NE",  "NG",
                                               "NL", "AND", "OR", "NOT", "BCAT", "TCAT", "CAT"};

bool is_hex_digit(char32_t c) { return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

unsigned hex_value(char32_t c) {
  if (is_ascii_digit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}

std::string to_utf8(std::u32string_view chars, bool upper) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) support::append_utf8(out, upper && c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
  return out;
}

// The length of the number that opens w: "+"/"-"?, then digits and at most one "."; 0 when it
// holds no digit.
std::size_t number_prefix(std::u32string_view w) {
  std::size_t k = 0, digits = 0;
  bool point = false;
  if (k < w.size() && (w[k] == '+' || w[k] == '-')) ++k;
  for (; k < w.size(); ++k) {
    if (is_ascii_digit(w[k])) ++digits;
    else if (w[k] == '.' && !point) point = true;
    else break;
  }
  return digits == 0 ? 0 : k;
}

// "+"/"-"?, then digits and at most one ".", at least one digit.
bool passes_number_test(std::u32string_view w) { return !w.empty() && number_prefix(w) == w.size(); }

Token classify(std::u32string_view w) {
  if (passes_number_test(w)) return Token(Number{to_utf8(w, false)});
  return Token(Word{to_utf8(w, true)});
}

std::uint8_t prompt_code(char32_t second) {
  switch (second) {
  case '?': return 0;
  case '*': return 1;
  case '-': return 2;
  case '<': return 3;
  case '&': return 4;
  default: return kNoPrompt;
  }
}

// One open parenthesis and what it will become when its ")" arrives.
struct Frame {
  TokenKind kind; // Group, Keyword or Builtin; the bottom frame (the line itself) is unused
  std::string name;
  std::uint8_t prompt = kNoPrompt;
  TokenList list;
};

Token close_frame(Frame&& f) {
  switch (f.kind) {
  case TokenKind::Keyword: return Token(Keyword{std::move(f.name), std::move(f.list), f.prompt});
  case TokenKind::Builtin: return Token(Builtin{std::move(f.name), std::move(f.list)});
  default: return Token(Group{std::move(f.list)});
  }
}

std::unexpected<CmdFailure> failure(std::string_view msgid) {
  return std::unexpected(cmd_wrap_failure(bare_message(msgid)));
}

class Tokenizer {
public:
  Tokenizer(std::string_view line, Dialect dialect) : s_(msgcat::decode_chars(line)), dialect_(dialect) {}

  std::expected<TokenList, CmdFailure> run() {
    stack_.push_back(Frame{TokenKind::Group, {}, kNoPrompt, {}});
    while (true) {
      if (i_ == s_.size()) {
        if (stack_.size() > 1) return failure("CPD0014"); // a "(" without its ")"
        return std::move(stack_.front().list);
      }
      char32_t c = s_[i_];
      if (msgcat::is_white_space(c)) {
        ++i_;
        continue;
      }
      bool has_next = i_ + 1 < s_.size();
      char32_t n = has_next ? s_[i_ + 1] : 0;
      switch (c) {
      case '(':
        ++i_;
        stack_.push_back(Frame{TokenKind::Group, {}, kNoPrompt, {}});
        continue;
      case ')': {
        if (stack_.size() == 1) return failure("CPD0014");
        ++i_;
        bool operand = stack_.back().kind != TokenKind::Keyword;
        Token closed = close_frame(std::move(stack_.back()));
        stack_.pop_back();
        emit(std::move(closed));
        if (operand) operand_end_ = i_;
        continue;
      }
      case '\'': {
        auto text = read_quoted(i_ + 1);
        if (!text) return failure("CPD0014");
        emit(Token(Quoted{to_utf8(*text, false)}));
        operand_end_ = i_;
        continue;
      }
      case '&':
        if (has_next && is_variable_char(n)) {
          // The name ends at the first character that cannot belong to it, so an operator
          // written against it (&S='A', &A||&B) is a token of its own. A slash followed by
          // what can begin a name stays, with the rest of the word: a qualified name whose
          // library is a variable (&LIB/OBJ, &LIB/&OBJ, &LIB/*ALL). Before anything else
          // (&N/2, &N/%LEN(&S)) the slash divides.
          std::size_t end = i_ + 1;
          while (end < s_.size() && is_variable_char(s_[end])) ++end;
          if (end + 1 < s_.size() && s_[end] == '/' && begins_name_part(s_[end + 1])) end = word_end(end);
          emit(Token(Variable{to_utf8(slice(i_ + 1, end), true)}));
          i_ = end;
          operand_end_ = end;
        } else {
          op("*AND", 1);
        }
        continue;
      case '%':
        if (has_next && cmd_is_name_char(n)) {
          std::size_t end = word_end(i_ + 1);
          std::string name = to_utf8(slice(i_ + 1, end), true);
          if (end < s_.size() && s_[end] == '(') {
            stack_.push_back(Frame{TokenKind::Builtin, std::move(name), kNoPrompt, {}});
            i_ = end + 1;
          } else {
            emit(Token(Word{"%" + name}));
            i_ = end;
          }
          continue;
        }
        break;
      case '*':
        if (right_after_operand())
          if (std::size_t end = operator_word_end(i_ + 1); end != 0) {
            emit(Token(Word{to_utf8(slice(i_, end), true)}));
            i_ = end;
            continue;
          }
        [[fallthrough]];
      case '/':
        if (has_next && is_operator_continuation(n) && !right_after_operand()) break;
        op(c == '*' ? "*" : "/", 1);
        continue;
      case '+':
      case '-':
        if (has_next && is_operator_continuation(n) && !right_after_operand()) {
          if (is_ascii_digit(n) || n == '.') {
            std::size_t end = word_end(i_);
            if (number_then_operator(end)) continue;
            emit(classify(slice(i_, end)));
            i_ = end;
            continue;
          }
          break;
        }
        op(c == '+' ? "+" : "-", 1);
        continue;
      case '<':
      case '>':
      case '=':
      case U'\u00AC':
      case '^':
      case '|': {
        SymbolOperator symbol = *symbol_operator(c, n);
        op(symbol.text, symbol.length);
        continue;
      }
      default:
        if ((c == 'X' || c == 'x') && has_next && n == '\'') {
          auto hex = read_hex(i_ + 2);
          if (!hex) return std::unexpected(std::move(hex.error()));
          emit(Token(Hex{std::move(*hex)}));
          operand_end_ = i_;
          continue;
        }
        break;
      }
      // Any other character starts a word, which becomes a keyword when "(" follows at once.
      std::size_t end = word_end(i_);
      if (number_then_operator(end)) continue;
      std::u32string_view w = slice(i_, end);
      if (end < s_.size() && s_[end] == '(') {
        std::uint8_t prompt = kNoPrompt;
        if (w.size() >= 2 && w[0] == '?' && prompt_code(w[1]) != kNoPrompt) {
          prompt = prompt_code(w[1]);
          w.remove_prefix(2);
        }
        stack_.push_back(Frame{TokenKind::Keyword, to_utf8(w, true), prompt, {}});
        i_ = end + 1;
      } else {
        emit(classify(w));
        i_ = end;
      }
    }
  }

private:
  void emit(Token t) { stack_.back().list.push_back(std::move(t)); }

  // The character at the cursor is written against the end of a variable, a quoted string, a
  // hex literal or a parenthesised group or built-in: an operator symbol there is an operator.
  bool right_after_operand() const { return i_ == operand_end_; }

  // In CL, a number that opens the word [cursor, end) and is written against an operator symbol
  // is a number of its own (2+1, -1*&N, 10/&N); the symbol is then read as after any operand.
  // True when it was emitted.
  bool number_then_operator(std::size_t end) {
    if (dialect_ != Dialect::Cl) return false;
    std::size_t number = number_end(end);
    if (number == end) return false;
    emit(Token(Number{to_utf8(slice(i_, number), false)}));
    i_ = operand_end_ = number;
    return true;
  }

  // Where a number that opens the word [cursor, end) stops, when an operator symbol follows it at
  // once and the operator is followed by an operand or by nothing: an optional sign, then digits
  // with at most one period, at least one digit. `end` when the word goes on otherwise (12AB,
  // 1.2.3, 1,5, the text 2-UP) or is the number alone. A slash followed by a digit stays in the
  // word (12/31/99 is no arithmetic).
  std::size_t number_end(std::size_t end) const {
    std::size_t k = i_ + number_prefix(slice(i_, end));
    if (k == i_ || k == end) return end;
    bool slash = s_[k] == '/';
    if (!slash && !is_operator_symbol(s_[k])) return end;
    if (s_[k] == '*' && operator_word_end(k + 1) != 0) return k; // 1*EQ&N
    std::size_t after = k + operator_length(k);
    if (after >= s_.size() || is_word_stop(s_[after])) return k; // (2+) lacks its operand: say so
    if (slash && is_ascii_digit(s_[after])) return end;
    return begins_operand(after) ? k : end;
  }

  // How many characters the operator symbol at k takes: two for <= >= || |> |< and the ¬ pairs.
  std::size_t operator_length(std::size_t k) const {
    auto symbol = symbol_operator(s_[k], k + 1 < s_.size() ? s_[k + 1] : 0);
    return symbol ? symbol->length : 1;
  }

  // An operand of an expression begins at k: a number, a sign, a variable, a built-in, a
  // parenthesis, a quoted string or a hex literal.
  bool begins_operand(std::size_t k) const {
    char32_t c = s_[k];
    if (is_ascii_digit(c) || c == '.' || c == '+' || c == '-' || c == '&' || c == '%' || c == '(' || c == '\'')
      return true;
    return (c == 'X' || c == 'x') && k + 1 < s_.size() && s_[k + 1] == '\'';
  }

  // The end of an operator word that the "*" before `from` begins (*EQ, *AND, *CAT ...), when
  // no name character follows it; 0 when there is none.
  std::size_t operator_word_end(std::size_t from) const {
    constexpr std::size_t kLongest = 4; // BCAT, TCAT
    std::size_t end = from;
    while (end < s_.size() && end - from <= kLongest && is_ascii_letter(s_[end])) ++end;
    if (end - from > kLongest || (end < s_.size() && cmd_is_name_char(s_[end]))) return 0;
    std::string letters = to_utf8(slice(from, end), true);
    for (std::string_view w : kOperatorWords)
      if (letters == w) return end;
    return 0;
  }

  void op(const char* text, std::size_t length) {
    emit(Token(Operator{text}));
    i_ += length;
  }

  std::u32string_view slice(std::size_t from, std::size_t to) const {
    return std::u32string_view(s_).substr(from, to - from);
  }

  // End of the longest run from `from` that holds no word stop.
  std::size_t word_end(std::size_t from) const {
    std::size_t end = from;
    while (end < s_.size() && !is_word_stop(s_[end])) ++end;
    return end;
  }

  // The contents of a quoted string whose first character is at `from`; moves past the closing
  // quote. None when the line ends first.
  std::optional<std::u32string> read_quoted(std::size_t from) {
    std::u32string text;
    std::size_t j = from;
    while (j < s_.size()) {
      if (s_[j] == '\'') {
        if (j + 1 < s_.size() && s_[j + 1] == '\'') {
          text.push_back('\'');
          j += 2;
          continue;
        }
        i_ = j + 1;
        return text;
      }
      text.push_back(s_[j++]);
    }
    return std::nullopt;
  }

  std::expected<std::vector<std::uint8_t>, CmdFailure> read_hex(std::size_t from) {
    auto contents = read_quoted(from);
    if (!contents) return failure("CPD0014");
    std::u32string digits;
    for (char32_t c : *contents)
      if (!msgcat::is_white_space(c)) digits.push_back(c);
    if (digits.size() % 2 != 0) return failure("CPD0017");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t k = 0; k < digits.size(); k += 2) {
      if (!is_hex_digit(digits[k]) || !is_hex_digit(digits[k + 1])) return failure("CPD0017");
      bytes.push_back(static_cast<std::uint8_t>(hex_value(digits[k]) << 4 | hex_value(digits[k + 1])));
    }
    return bytes;
  }

  std::u32string s_;
  Dialect dialect_;
  std::size_t i_ = 0;
  std::size_t operand_end_ = std::u32string::npos; // where the last operand token ended
  std::vector<Frame> stack_;
};

} // namespace

std::expected<TokenList, CmdFailure> cmd_tokenize(std::string_view line, Dialect dialect) {
  return Tokenizer(line, dialect).run();
}

// ---- Rendering -------------------------------------------------------------------------------

namespace {

constexpr const char* kPromptPrefix[] = {"??", "?*", "?-", "?<", "?&"};

// Writes a token's text, or for a token with a list its opening up to "("; true when the list
// and its ")" are still to be written.
bool write_head(std::string& out, const Token& token) {
  return std::visit(
      [&out](const auto& v) -> bool {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Word> || std::is_same_v<T, Number> || std::is_same_v<T, Operator>) {
          out += v.text;
          return false;
        } else if constexpr (std::is_same_v<T, Quoted>) {
          out += '\'';
          for (char c : v.text) {
            if (c == '\'') out += '\'';
            out += c;
          }
          out += '\'';
          return false;
        } else if constexpr (std::is_same_v<T, Hex>) {
          static constexpr char kDigits[] = "0123456789ABCDEF";
          out += "X'";
          for (std::uint8_t b : v.bytes) {
            out += kDigits[b >> 4];
            out += kDigits[b & 0xF];
          }
          out += '\'';
          return false;
        } else if constexpr (std::is_same_v<T, Variable>) {
          out += '&';
          out += v.name;
          return false;
        } else if constexpr (std::is_same_v<T, Keyword>) {
          if (v.prompt < std::size(kPromptPrefix)) out += kPromptPrefix[v.prompt];
          out += v.name;
          out += '(';
          return true;
        } else if constexpr (std::is_same_v<T, Builtin>) {
          out += '%';
          out += v.name;
          out += '(';
          return true;
        } else {
          out += '(';
          return true;
        }
      },
      token.value);
}

void render_into(std::string& out, const Token& root) {
  if (!write_head(out, root)) return;
  struct Open {
    const TokenList* list;
    std::size_t next;
  };
  std::vector<Open> stack{{root.children(), 0}};
  while (!stack.empty()) {
    Open& top = stack.back();
    if (top.next == top.list->size()) {
      out += ')';
      stack.pop_back();
      continue;
    }
    if (top.next > 0) out += ' ';
    const Token& t = (*top.list)[top.next++];
    if (write_head(out, t)) stack.push_back({t.children(), 0});
  }
}

} // namespace

std::string cmd_render_token(const Token& token) {
  std::string out;
  render_into(out, token);
  return out;
}

std::string cmd_render_tokens(std::span<const Token> tokens) {
  std::string out;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (k > 0) out += ' ';
    render_into(out, tokens[k]);
  }
  return out;
}

} // namespace cmdlex
