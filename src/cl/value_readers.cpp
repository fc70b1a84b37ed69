/*
 * Reads already tokenized CL parameter values into syntax tree pieces, or into an error text. The
 * finders narrow a parameter list to a span that points into the caller's tokens, so those tokens
 * must outlive it. The readers then choose a shape by the number and kind of the values. The
 * recursive ones carry the narrowed values next to the whole parameter, so an error shows what was
 * written rather than the inner part that failed. One Nesting counter is handed through lists,
 * expressions and nested commands, so their depths count together.
 */
#include "cl/value_readers.hpp"

#include <utility>

#include "cl/expr_parser.hpp"
#include "cl/statement_parser.hpp"

namespace cl {

namespace {

// Serves the error texts. No values give an empty string, so expect_variable on an empty span
// reports " is not a CL variable" with nothing before it.
std::string render(Values values) {
  std::string out;
  for (const TokenValue& v : values) {
    if (!out.empty()) out += ' ';
    out += cmdlex::cmd_render_token(v);
  }
  return out;
}

// Each byte becomes one char of the same value, with no code page conversion: the bytes C1 C2 give
// a string of length two, not "C1C2".
std::string hex_text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Gives null for a Quoted value, so a special value such as *ALL is recognised unquoted but not as
// '*ALL'. The pointer refers into the token and lives no longer than it.
const std::string* word_text(const TokenValue& value) {
  const auto* w = value.as<cmdlex::Word>();
  return w ? &w->text : nullptr;
}

// Unwraps lists by calling itself on their items and takes a nesting level each time, so a deep
// pile of parentheses ends in kTooDeep. The argument whole is used for the error text alone.
std::expected<QualifiedName, std::string> qualified_name(Values values, Values whole, Nesting& nesting) {
  if (values.size() == 1) {
    if (const auto* list = values[0].as<cmdlex::Group>()) {
      NestingLevel entered(nesting);
      if (!entered) return std::unexpected(std::string(kTooDeep));
      return qualified_name(list->items, whole, nesting);
    }
    // LIB/OBJ or OBJ, where each part may be a variable: MYLIB/&OBJ is a word, &LIB/OBJ and
    // &OBJ are variables.
    std::optional<std::string> text;
    // A Variable holds its name without the ampersand. Putting it back lets one split serve both
    // kinds: the variable named LIB/OBJ becomes "&LIB/OBJ", then object OBJ in library &LIB.
    if (const std::string* word = word_text(values[0])) text = *word;
    else if (const auto* variable = values[0].as<cmdlex::Variable>()) text = "&" + variable->name;
    if (text) {
      // The cut is at the first slash: MYLIB/&OBJ gives the object &OBJ and the library MYLIB.
      std::size_t slash = text->find('/');
      if (slash == std::string::npos) return QualifiedName{*text, "*LIBL"};
      return QualifiedName{text->substr(slash + 1), text->substr(0, slash)};
    }
  } else if (values.size() == 2 && word_text(values[0]) && word_text(values[1])) {
    // Separate words come in the order object, library, the reverse of the slash form: (OBJ LIB)
    // means LIB/OBJ.
    return QualifiedName{*word_text(values[0]), *word_text(values[1])};
  }
  return std::unexpected(render(whole) + " is not an object name");
}

// Views the one token as a span of length one, so nothing is copied for parse_expr.
std::expected<ClExpr, std::string> one_expression(const TokenValue& value, Nesting& nesting) {
  return parse_expr(Values(&value, 1), nesting);
}

// A list is unwrapped and its items are tried by the same rules, so (OBJ 1 5) reads like OBJ 1 5.
// Unlike in qualified_name, two plain words do not mean object and library here. That pair needs
// its own list, as in ((OBJ LIB) 1 5).
std::expected<DataAreaRef, std::string> data_area(Values values, Values whole, Nesting& nesting) {
  auto with_substring = [&](const TokenValue& name, const TokenValue& start,
                            const TokenValue& length) -> std::expected<DataAreaRef, std::string> {
    // Start and length are read before the name, so when several parts are wrong the error of the
    // start is the one reported.
    auto s = one_expression(start, nesting);
    if (!s) return std::unexpected(std::move(s.error()));
    auto l = one_expression(length, nesting);
    if (!l) return std::unexpected(std::move(l.error()));
    auto object = qualified_name(Values(&name, 1), whole, nesting);
    if (!object) return std::unexpected(std::move(object.error()));
    return DataAreaRef{std::move(*object), Substring{std::move(*s), std::move(*l)}};
  };

  if (values.size() == 1) {
    if (const auto* list = values[0].as<cmdlex::Group>()) {
      NestingLevel entered(nesting);
      if (!entered) return std::unexpected(std::string(kTooDeep));
      return data_area(list->items, whole, nesting);
    }
    auto object = qualified_name(values, whole, nesting);
    if (!object) return std::unexpected(std::move(object.error()));
    // A missing Substring stands for the whole data area.
    return DataAreaRef{std::move(*object), std::nullopt};
  }
  if (values.size() == 3) return with_substring(values[0], values[1], values[2]);
  if (values.size() == 2 && word_text(values[1]) && *word_text(values[1]) == "*ALL") {
    // The whole data area, written out: DTAARA(LIB/NAME *ALL).
    auto object = qualified_name(values.first(1), whole, nesting);
    if (!object) return std::unexpected(std::move(object.error()));
    return DataAreaRef{std::move(*object), std::nullopt};
  }
  if (values.size() == 2) {
    if (const auto* list = values[1].as<cmdlex::Group>()) {
      // OBJ (1 5) yields the same result as OBJ 1 5. A list holding one item, or more than two,
      // falls through to the refusal at the end.
      if (list->items.size() == 2) return with_substring(values[0], list->items[0], list->items[1]);
      if (list->items.empty()) {
        auto object = qualified_name(values.first(1), whole, nesting);
        if (!object) return std::unexpected(std::move(object.error()));
        return DataAreaRef{std::move(*object), std::nullopt};
      }
    }
  }
  return std::unexpected(render(whole) + " is not a data area");
}

ClExpr number(std::string text) { return ClExpr{expr::Literal{LiteralKind::Number, std::move(text)}}; }

// The command record of a copy of the values, or the words of the failure's messages (the
// catalogue's texts, one a line; the closing escape message adds nothing and is left out).
std::expected<CommandRecord, std::string> nested_record(Values values) {
  // cmd_statement_head takes its list by value and moves tokens out of it. The copy keeps the
  // caller's values intact, which parse_nested_command still renders afterwards.
  auto head = cmdlex::cmd_statement_head(TokenList(values.begin(), values.end()));
  if (head) return std::move(*head);
  std::string text;
  for (const cmdlex::CmdMessage& m : head.error().messages) {
    if (!text.empty()) text += '\n';
    text += cmdlex::cmd_catalogue_texts(m, m.text).text;
  }
  return std::unexpected(std::move(text));
}

bool is_call_type(const TokenValue& value) {
  const std::string* word = word_text(value);
  return word && (*word == "*CHAR" || *word == "*DEC" || *word == "*LGL" || *word == "*INT" || *word == "*UINT");
}

// One argument of CALL or TFRCTL: *N, a constant, a variable or a parenthesised expression.
std::expected<CallArgument, std::string> read_call_argument(const TokenValue& v, Nesting& nesting) {
  // This test has to come before to_constant, which would accept the word *N as ordinary text.
  if (const std::string* word = word_text(v); word && *word == "*N") return call_argument::Omitted{};
  if (const auto* var = v.as<cmdlex::Variable>()) return call_argument::Variable{var->name};
  if (const auto* list = v.as<cmdlex::Group>()) {
    // A lone variable in parentheses stays a variable: (&X) gives the same argument as &X, not an
    // expression.
    if (list->items.size() == 1)
      if (const auto* only = list->items[0].as<cmdlex::Variable>()) return call_argument::Variable{only->name};
    auto e = parse_expr(list->items, nesting);
    if (!e) return std::unexpected(std::move(e.error()));
    return call_argument::Expression{std::move(*e)};
  }
  // What is left must be a constant, so a built-in function written without parentheses around it
  // is refused here.
  auto c = to_constant(v);
  if (!c) return std::unexpected(std::move(c.error()));
  return call_argument::Constant{std::move(*c)};
}

} // namespace

// A keyword written without values gives an empty span, which differs from nullopt, the answer for
// a keyword that is absent. Names are compared exactly, so case matters.
std::optional<Values> find_keyword_parameter(Values parameters, std::string_view keyword) {
  for (const TokenValue& p : parameters)
    if (const auto* k = p.as<cmdlex::Keyword>(); k && k->name == keyword) return Values(k->value);
  return std::nullopt;
}

std::optional<Values> find_parameter(Values parameters, std::string_view keyword, std::size_t position) {
  if (auto found = find_keyword_parameter(parameters, keyword)) return found;
  std::size_t n = 0;
  for (const TokenValue& p : parameters) {
    // Values after the first keyword do not count as positional. Positions start at 0: in A (B C)
    // KEY(D), position 1 gives B and C, and position 2 gives nothing.
    if (p.as<cmdlex::Keyword>()) break;
    if (n++ != position) continue;
    if (const auto* list = p.as<cmdlex::Group>()) return Values(list->items);
    return Values(&p, 1);
  }
  return std::nullopt;
}

std::expected<std::string, std::string> expect_variable(Values values) {
  if (values.size() == 1)
    if (const auto* v = values[0].as<cmdlex::Variable>()) return v->name;
  return std::unexpected(render(values) + " is not a CL variable");
}

// Word and Quoted both become Text, so *YES and '*YES' cannot be told apart afterwards. A number
// keeps its text and is not converted here.
std::expected<ClConstant, std::string> to_constant(const TokenValue& value) {
  if (const auto* w = value.as<cmdlex::Word>()) return ClConstant{ConstantKind::Text, w->text};
  if (const auto* q = value.as<cmdlex::Quoted>()) return ClConstant{ConstantKind::Text, q->text};
  if (const auto* n = value.as<cmdlex::Number>()) return ClConstant{ConstantKind::Number, n->text};
  if (const auto* h = value.as<cmdlex::Hex>()) return ClConstant{ConstantKind::Hex, hex_text(h->bytes)};
  return std::unexpected(cmdlex::cmd_render_token(value) + " is not a constant");
}

std::expected<QualifiedName, std::string> parse_qualified_name(Values values, Nesting& nesting) {
  return qualified_name(values, values, nesting);
}

std::expected<DataAreaRef, std::string> parse_data_area(Values values, Nesting& nesting) {
  return data_area(values, values, nesting);
}

std::expected<Receiver, std::string> parse_receiver(Values values, Nesting& nesting) {
  if (values.size() == 1) {
    if (const auto* v = values[0].as<cmdlex::Variable>()) return receiver::Variable{v->name};
    if (const auto* call = values[0].as<cmdlex::Builtin>()) {
      const std::string& name = call->name;
      const TokenList& args = call->args;
      if (name == "OFFSET" || name == "OFS") {
        if (args.size() == 1)
          if (const auto* v = args[0].as<cmdlex::Variable>()) return receiver::Offset{v->name};
        return std::unexpected("%" + name + " takes a pointer variable");
      }
      bool substring = name == "SST" || name == "SUBSTRING";
      bool binary = name == "BIN" || name == "BINARY";
      if (substring || binary) {
        // An empty argument list is tested first, because args[0] does not exist then. It gets the
        // same refusal as a first argument that is no variable.
        const auto* variable = args.empty() ? nullptr : args[0].as<cmdlex::Variable>();
        if (!variable) return std::unexpected("%" + name + " needs a variable first");
        if (args.size() == 3) {
          auto start = one_expression(args[1], nesting);
          if (!start) return std::unexpected(std::move(start.error()));
          auto length = one_expression(args[2], nesting);
          if (!length) return std::unexpected(std::move(length.error()));
          if (substring) return receiver::Substring{variable->name, std::move(*start), std::move(*length)};
          return receiver::BinaryView{variable->name, std::move(*start), std::move(*length)};
        }
        // %BIN(&X) is stored with the literals 1 and 0 as start and length, so both forms share
        // one node type. %SST has no such short form and goes on to the error.
        if (binary && args.size() == 1) return receiver::BinaryView{variable->name, number("1"), number("0")};
        return std::unexpected("%" + name + " takes a variable, a start and a length");
      }
    }
  }
  return std::unexpected(render(values) + " cannot receive a value");
}

std::expected<std::vector<CallArgument>, std::string> parse_call_arguments(Values values, Nesting& nesting) {
  std::vector<CallArgument> out;
  out.reserve(values.size());
  for (const TokenValue& v : values) {
    // (value (type length decimals)): the value passed as that type, such as ('ABC' (*CHAR 10)).
    const TokenValue* value = &v;
    // The list counts as a typed value when its second item is itself a list that begins with a
    // type word. Another two-item list stays whole and is read by read_call_argument as an
    // expression.
    if (const auto* list = v.as<cmdlex::Group>(); list && list->items.size() == 2)
      if (const auto* type = list->items[1].as<cmdlex::Group>(); type && !type->items.empty() && is_call_type(type->items[0]))
        value = &list->items[0];
    auto argument = read_call_argument(*value, nesting);
    if (!argument) return std::unexpected(std::move(argument.error()));
    out.push_back(std::move(*argument));
  }
  return out;
}

std::expected<Nested, std::string> parse_nested_command(Values values, std::uint64_t index, std::uint64_t line,
                                                        Nesting& nesting) {
  // Absent values return before a nesting level is taken, so an empty parameter succeeds even at
  // the depth limit.
  if (values.empty()) return Nested{};
  NestingLevel entered(nesting);
  if (!entered) return std::unexpected(std::string(kTooDeep));
  auto record = nested_record(values);
  if (!record) return std::unexpected(std::move(record.error()));
  if (record->name.empty()) return Nested{};
  // The index and line of the caller go on unchanged, and the statement's text is rendered anew
  // from the tokens. Passing the same nesting counter makes commands within commands add to one
  // depth.
  auto statement = parse_statement(*record, index, line, render(values), nesting);
  if (!statement) return std::unexpected(std::move(statement.error()));
  return Nested{Box<ClStatement>(std::move(*statement))};
}

} // namespace cl
