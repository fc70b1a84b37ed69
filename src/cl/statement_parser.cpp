/*
 * Turns one command record into a typed statement, choosing the reader by the command's name. A
 * reader looks up its parameters by keyword or position, hands values to the expression parser and
 * the value readers, and returns the first problem as text. For commands that hold another
 * command, the parameters are first split into the statement's own and the held command's, and the
 * latter are parsed as a nested command. One nesting counter runs through expressions and nested
 * commands alike. Commands without a reader here are kept whole rather than refused.
 */
#include "cl/statement_parser.hpp"

#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "cl/expr_parser.hpp"
#include "cl/value_readers.hpp"

namespace cl {

namespace {

// Either the value or the text of the first problem. Readers return early on an error, so a
// half-filled statement is never handed out.
template <class T>
using Parsed = std::expected<T, std::string>;

std::string render(Values values) {
  std::string out;
  for (const TokenValue& v : values) {
    if (!out.empty()) out += ' ';
    out += cmdlex::cmd_render_token(v);
  }
  return out;
}

// The result converts to Parsed of any type, so an error can pass from a reader of one type to one
// of another without naming either.
std::unexpected<std::string> fail(std::string text) { return std::unexpected(std::move(text)); }

// An optional "+" and then decimal digits only, within the range of T.
template <class T>
std::optional<T> read_unsigned(std::string_view text) {
  // from_chars takes no plus sign, so one is removed here. "+5" reads as 5, while "-5", "5.0" and
  // "++5" are refused by the digit check.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  // Read in the widest type first so the range can be compared before narrowing: 256 for an 8-bit
  // result is refused instead of wrapping to 0. Text too long even for this type fails through ec.
  unsigned long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value > std::numeric_limits<T>::max())
    return std::nullopt;
  return static_cast<T>(value);
}

// Null for anything but a Number token, so a quoted "10" does not count as a number.
const std::string* number_text(const TokenValue& value) {
  const auto* n = value.as<cmdlex::Number>();
  return n ? &n->text : nullptr;
}

// Exactly one value: its text as written back.
std::optional<std::string> single_text(const std::optional<Values>& values) {
  // An absent parameter and one with several values both give nullopt. A caller that must tell
  // them apart tests the parameter itself first.
  if (!values || values->size() != 1) return std::nullopt;
  return cmdlex::cmd_render_token((*values)[0]);
}

// The number of leading positional values: those before the first keyword parameter.
std::size_t leading_positional(Values parameters) {
  // Positional values after the first keyword are not counted, so they can't start a held command.
  std::size_t n = 0;
  while (n < parameters.size() && !parameters[n].as<cmdlex::Keyword>()) ++n;
  return n;
}

// The command that IF and WHEN (THEN), ELSE and OTHERWISE (CMD) and MONMSG (EXEC) hold, and the
// statement's own parameters beside it. Given by position from the leading positional value at
// `from` on, the command is written bare or in parentheses:
//  - a word there names a bare command, which takes the rest of the statement, keyword parameters
//    and all: MONMSG CPF0000 *N GOTO ERROR, IF (&A *EQ 1) CHGVAR VAR(&B) VALUE(1). The statement's
//    own parameters are those before it, so ELSE SBMJOB CMD(CALL X) is no CMD of the ELSE;
//  - failing that, the keyword KEYWORD gives it: IF COND(&A *EQ 1) THEN(GOTO END);
//  - failing that, the leading positional values from `from` on, one parenthesised value being the
//    command written in its parentheses: IF (&A *EQ 1) (GOTO END).
struct HeldCommand {
  // Both are views into the record's tokens, not copies, and may overlap: outside the bare form,
  // own is the full parameter list.
  Values own;
  Values command;
};

HeldCommand held_command(Values parameters, std::string_view keyword, std::size_t from) {
  std::size_t n = leading_positional(parameters);
  // In IF (&A *EQ 1) GOTO END with from = 1, the token at 1 is the word GOTO, so own is the
  // condition alone and the command is GOTO END. This test precedes the keyword search because a
  // bare command may have a parameter of the same keyword.
  if (from < n && parameters[from].as<cmdlex::Word>()) return {parameters.first(from), parameters.subspan(from)};
  if (auto values = find_keyword_parameter(parameters, keyword)) return {parameters, *values};
  // No command was given. The empty list goes on to parse_nested_command, which decides what that
  // means.
  if (from >= n) return {parameters, {}};
  Values values = parameters.subspan(from, n - from);
  // Unwraps (GOTO END) into its two tokens. With several values, or one that is no group, the
  // values themselves are the command.
  if (values.size() == 1)
    if (const auto* list = values[0].as<cmdlex::Group>()) return {parameters, Values(list->items)};
  return {parameters, values};
}

// Reads one record and is used once: parse() may narrow params_, so a second call could see fewer
// parameters. It holds references and views, so the record and the counter must outlive it.
class StatementParser {
public:
  StatementParser(const CommandRecord& record, std::uint64_t index, std::uint64_t line, Nesting& nesting)
      : params_(record.rest), record_(record), index_(index), line_(line), nesting_(nesting) {}

  // The name must match exactly. Commands returned directly as an empty statement, such as ENDPGM
  // or DO, don't have their parameters looked at. A new command needs a line here and a reader;
  // until then it ends up as OtherCommand.
  Parsed<ClStatementKind> parse() {
    const std::string& name = record_.name;
    if (name == "PGM") return pgm();
    if (name == "ENDPGM") return stmt::EndPgm{};
    if (name == "DO") return stmt::Do{};
    if (name == "ENDDO") return stmt::EndDo{};
    if (name == "SELECT") return stmt::Select{};
    if (name == "ENDSELECT") return stmt::EndSelect{};
    if (name == "RETURN") return stmt::Return{};
    if (name == "DMPCLPGM") return stmt::DmpClPgm{};
    if (name == "DCL") return dcl();
    if (name == "DCLF") return dclf();
    if (name == "DCLPRCOPT") return dclprcopt();
    if (name == "CHGVAR") return chgvar();
    if (name == "IF") return conditional<stmt::If>();
    if (name == "WHEN") return conditional<stmt::When>();
    if (name == "ELSE") return otherwise<stmt::Else>();
    if (name == "OTHERWISE") return otherwise<stmt::Otherwise>();
    if (name == "DOWHILE") return loop_condition<stmt::DoWhile>("DOWHILE needs COND");
    if (name == "DOUNTIL") return loop_condition<stmt::DoUntil>("DOUNTIL needs COND");
    if (name == "DOFOR") return dofor();
    // The label is optional: without CMDLBL it stays unset and the statement is still accepted.
    // GOTO below, by contrast, insists on one.
    if (name == "LEAVE") return stmt::Leave{single_text(find_parameter(params_, "CMDLBL", 0))};
    if (name == "ITERATE") return stmt::Iterate{single_text(find_parameter(params_, "CMDLBL", 0))};
    if (name == "GOTO") return one_name<stmt::Goto>("CMDLBL", "GOTO needs a label", "GOTO needs one label");
    if (name == "CALL") return call<stmt::Call>();
    if (name == "TFRCTL") return call<stmt::TfrCtl>();
    if (name == "CALLPRC") return callprc();
    if (name == "MONMSG") return monmsg();
    if (name == "SUBR") return one_name<stmt::Subr>("SUBR", "SUBR needs a name", "SUBR needs one name");
    if (name == "ENDSUBR") return return_value<stmt::EndSubr>();
    if (name == "RTNSUBR") return return_value<stmt::RtnSubr>();
    if (name == "CALLSUBR") return callsubr();
    if (name == "RCVF") return file_io(FileIoKind::Rcvf);
    if (name == "SNDF") return file_io(FileIoKind::Sndf);
    if (name == "SNDRCVF") return file_io(FileIoKind::Sndrcvf);
    if (name == "WAIT") return file_io(FileIoKind::Wait);
    if (name == "ENDRCV") return file_io(FileIoKind::Endrcv);
    if (name == "CLOSE") return stmt::Close{single_text(find_parameter(params_, "OPNID", 0))};
    if (name == "RTVDTAARA") return rtvdtaara();
    if (name == "CHGDTAARA") return chgdtaara();
    // Keeps a copy of the whole record and can't fail, so an unknown command is no parse error.
    return stmt::OtherCommand{record_};
  }

private:
  // Passes on this statement's counter, so an expression deep inside nested commands has only the
  // remaining levels to use.
  Parsed<ClExpr> expression(Values values) { return parse_expr(values, nesting_); }

  // Only a missing parameter gives the absent text. One that is present but empty goes to the
  // expression parser, which reports a missing operand.
  Parsed<ClExpr> required_expression(std::string_view keyword, std::size_t position, std::string_view absent) {
    auto values = find_parameter(params_, keyword, position);
    if (!values) return fail(std::string(absent));
    return expression(*values);
  }

  // Has three outcomes: an error, an empty optional when the parameter is absent, and an
  // expression. Callers must test the outer result before looking into the inner one.
  Parsed<std::optional<ClExpr>> optional_expression(std::string_view keyword, std::size_t position) {
    auto values = find_parameter(params_, keyword, position);
    if (!values) return std::optional<ClExpr>{};
    auto e = expression(*values);
    if (!e) return fail(std::move(e.error()));
    return std::optional<ClExpr>(std::move(*e));
  }

  // Takes PARM by keyword only and keeps the order of the names. A PGM without it has an empty
  // list.
  Parsed<ClStatementKind> pgm() {
    stmt::Pgm out;
    if (auto values = find_keyword_parameter(params_, "PARM"))
      for (const TokenValue& v : *values) {
        // Views the single token as a list of one, because the reader expects a list; nothing is
        // copied.
        auto name = expect_variable(Values(&v, 1));
        if (!name) return fail(std::move(name.error()));
        out.parameters.push_back(std::move(*name));
      }
    return out;
  }

  // Checks the parameters in a fixed order (VAR, TYPE, LEN, VALUE, STG), so only the first problem
  // of a declaration is reported. Whether the length suits the type is not checked here.
  Parsed<ClStatementKind> dcl() {
    stmt::Dcl out;
    auto var = find_parameter(params_, "VAR", 0);
    if (!var) return fail("DCL needs VAR");
    auto name = expect_variable(*var);
    if (!name) return fail(std::move(name.error()));
    out.name = std::move(*name);

    auto type = find_parameter(params_, "TYPE", 1);
    if (!type || type->size() != 1) return fail("DCL needs TYPE");
    // The index found here is cast to ClType, so the order and number of these texts must match
    // the enumerators. Adding or moving a type means changing both.
    static constexpr std::array<std::string_view, 6> kTypes{"*CHAR", "*DEC", "*LGL", "*INT", "*UINT", "*PTR"};
    std::string type_text = cmdlex::cmd_render_token((*type)[0]);
    std::size_t t = 0;
    while (t < kTypes.size() && kTypes[t] != type_text) ++t;
    if (t == kTypes.size()) return fail("TYPE(" + type_text + ") is not a CL type");
    out.type = static_cast<ClType>(t);

    // Without LEN, length and decimals stay unset and no default is filled in, so later code can
    // tell a given length from a missing one.
    if (auto len = find_parameter(params_, "LEN", 2)) {
      const std::string* first = len->size() >= 1 ? number_text((*len)[0]) : nullptr;
      const std::string* second = len->size() == 2 ? number_text((*len)[1]) : nullptr;
      // Accepts one number or two: LEN(7 2) gives length 7 and 2 decimals. An empty list, a third
      // value or a second value that is no number goes to the error below.
      if (first && (len->size() == 1 || second)) {
        // The limits are those of the field types: a length up to 4294967295, decimals up to 255.
        // Anything larger is refused, not cut off.
        out.length = read_unsigned<std::uint32_t>(*first);
        if (!out.length) return fail("LEN is a number");
        if (second) {
          out.decimals = read_unsigned<std::uint8_t>(*second);
          if (!out.decimals) return fail("decimal positions are a number");
        }
      } else {
        return fail("LEN(" + render(*len) + ") is not valid");
      }
    }

    if (auto value = find_parameter(params_, "VALUE", 3)) {
      // One token only; a constant can't be an expression, so several values are refused before
      // to_constant sees them.
      if (value->size() != 1) return fail("VALUE(" + render(*value) + ") is not a constant");
      auto constant = to_constant((*value)[0]);
      if (!constant) return fail(std::move(constant.error()));
      out.value = std::move(*constant);
    }

    auto stg = single_text(find_keyword_parameter(params_, "STG"));
    // STG is optional, and a declaration without it gets automatic storage.
    if (!stg || *stg == "*AUTO") {
      out.storage = storage::Auto{};
    } else if (*stg == "*BASED") {
      // BASPTR and DEFVAR are looked up only under the storage class that needs them, and by
      // keyword alone.
      auto basptr = find_keyword_parameter(params_, "BASPTR");
      if (!basptr) return fail("STG(*BASED) needs BASPTR");
      auto pointer = expect_variable(*basptr);
      if (!pointer) return fail(std::move(pointer.error()));
      out.storage = storage::Based{std::move(*pointer)};
    } else if (*stg == "*DEFINED") {
      auto defvar = find_keyword_parameter(params_, "DEFVAR");
      if (!defvar) return fail("STG(*DEFINED) needs DEFVAR");
      // The size is tested before the first token is touched, so an empty DEFVAR gives a null
      // variable and ends in the error below.
      const auto* variable = defvar->size() >= 1 ? (*defvar)[0].as<cmdlex::Variable>() : nullptr;
      if (variable && defvar->size() == 1) {
        // Positions count from 1: DEFVAR(&A) means the same as DEFVAR(&A 1), the start of the
        // variable.
        out.storage = storage::Defined{variable->name, 1};
      } else if (variable && defvar->size() == 2 && number_text((*defvar)[1])) {
        auto position = read_unsigned<std::uint32_t>(*number_text((*defvar)[1]));
        if (!position) return fail("DEFVAR position");
        out.storage = storage::Defined{variable->name, *position};
      } else {
        return fail("DEFVAR(&VAR position)");
      }
    } else {
      return fail("STG(" + *stg + ") is not valid");
    }
    return out;
  }

  Parsed<ClStatementKind> dclf() {
    stmt::Dclf out;
    auto file = find_parameter(params_, "FILE", 0);
    if (!file) return fail("DCLF needs FILE");
    auto name = parse_qualified_name(*file, nesting_);
    if (!name) return fail(std::move(name.error()));
    out.file = std::move(*name);
    // *ALL is dropped, so RCDFMT(*ALL) and no RCDFMT both leave an empty list, which stands for no
    // restriction to certain formats.
    if (auto formats = find_keyword_parameter(params_, "RCDFMT"))
      for (const TokenValue& v : *formats)
        if (std::string text = cmdlex::cmd_render_token(v); text != "*ALL") out.record_formats.push_back(std::move(text));
    out.open_id = single_text(find_keyword_parameter(params_, "OPNID"));
    return out;
  }

  // Keeps each keyword with its values as tokens, without interpreting them, so an option not
  // known here is kept as well.
  Parsed<ClStatementKind> dclprcopt() {
    stmt::DclPrcOpt out;
    for (const TokenValue& p : params_)
      if (const auto* k = p.as<cmdlex::Keyword>()) out.options.push_back({k->name, k->value});
    return out;
  }

  Parsed<ClStatementKind> chgvar() {
    auto var = find_parameter(params_, "VAR", 0);
    if (!var) return fail("CHGVAR needs VAR");
    // The target goes through parse_receiver, not expression(), because it is written to. It is
    // read before VALUE, so its error is the one reported when both are bad.
    auto target = parse_receiver(*var, nesting_);
    if (!target) return fail(std::move(target.error()));
    auto value = required_expression("VALUE", 1, "CHGVAR needs VALUE");
    if (!value) return fail(std::move(value.error()));
    return stmt::ChgVar{std::move(*target), std::move(*value)};
  }

  // The held command gets this statement's index and line, and the same counter so that its depth
  // adds to ours.
  Parsed<Nested> nested(Values values) { return parse_nested_command(values, index_, line_, nesting_); }

  template <class T>
  Parsed<ClStatementKind> conditional() {
    // Position 1 because the condition takes position 0: in IF (&A *EQ 1) GOTO END the command
    // starts at the second value.
    HeldCommand held = held_command(params_, "THEN", 1);
    // Must come before COND is looked up. A bare held command brings its keyword parameters along,
    // and one of those could otherwise be taken for this statement's own.
    params_ = held.own;
    // The condition is parsed before the command, so of two problems the condition's is reported.
    // The levels it used are released again before the command is parsed.
    auto condition = required_expression("COND", 0, "a condition is needed");
    if (!condition) return fail(std::move(condition.error()));
    auto then = nested(held.command);
    if (!then) return fail(std::move(then.error()));
    return T{std::move(*condition), std::move(*then)};
  }

  template <class T>
  Parsed<ClStatementKind> otherwise() {
    // The command can start at position 0 since there is no condition. Nothing else is read from
    // ELSE or OTHERWISE, so the own part is not needed and params_ stays as it was.
    auto command = nested(held_command(params_, "CMD", 0).command);
    if (!command) return fail(std::move(command.error()));
    return T{std::move(*command)};
  }

  template <class T>
  Parsed<ClStatementKind> loop_condition(std::string_view absent) {
    auto condition = required_expression("COND", 0, absent);
    if (!condition) return fail(std::move(condition.error()));
    return T{std::move(*condition)};
  }

  // VAR, FROM and TO are required, in positions 0 to 2; BY at 3 may be left out. The loop variable
  // must be a plain variable, while the others are full expressions.
  Parsed<ClStatementKind> dofor() {
    auto var = find_parameter(params_, "VAR", 0);
    if (!var) return fail("DOFOR needs VAR");
    auto variable = expect_variable(*var);
    if (!variable) return fail(std::move(variable.error()));
    auto from = required_expression("FROM", 1, "DOFOR needs FROM");
    if (!from) return fail(std::move(from.error()));
    auto to = required_expression("TO", 2, "DOFOR needs TO");
    if (!to) return fail(std::move(to.error()));
    auto by = optional_expression("BY", 3);
    if (!by) return fail(std::move(by.error()));
    // The first star opens the result, the second the optional inside it. A missing BY becomes the
    // literal 1, so users of the tree always find a step.
    ClExpr step = *by ? std::move(**by) : ClExpr{expr::Literal{LiteralKind::Number, "1"}};
    return stmt::DoFor{std::move(*variable), std::move(*from), std::move(*to), std::move(step)};
  }

  // Tests for absence apart from the count, since single_text gives nullopt for both and each has
  // its own message here.
  template <class T>
  Parsed<ClStatementKind> one_name(std::string_view keyword, std::string_view absent, std::string_view not_one) {
    auto values = find_parameter(params_, keyword, 0);
    if (!values) return fail(std::string(absent));
    auto text = single_text(values);
    if (!text) return fail(std::string(not_one));
    return T{std::move(*text)};
  }

  template <class T>
  Parsed<ClStatementKind> call() {
    auto pgm = find_parameter(params_, "PGM", 0);
    if (!pgm) return fail("CALL needs PGM");
    // A single plain variable means the program's name is only known at run time; anything else is
    // read as a qualified name.
    CallTarget target;
    // A variable that holds the program's name; &LIB/PGM is a qualified name.
    const auto* variable = pgm->size() == 1 ? (*pgm)[0].as<cmdlex::Variable>() : nullptr;
    // The slash test is needed because &LIB/PGM can arrive as one Variable token whose name
    // includes the slash. Without it the whole text would be taken for a variable's name.
    if (variable && variable->name.find('/') == std::string::npos) {
      target = call_target::Variable{variable->name};
    } else {
      auto name = parse_qualified_name(*pgm, nesting_);
      if (!name) return fail(std::move(name.error()));
      target = call_target::Program{std::move(*name)};
    }
    // Stays empty when PARM is absent, which is a call without arguments and no error.
    std::vector<CallArgument> arguments;
    if (auto parm = find_parameter(params_, "PARM", 1)) {
      auto parsed = parse_call_arguments(*parm, nesting_);
      if (!parsed) return fail(std::move(parsed.error()));
      arguments = std::move(*parsed);
    }
    return T{std::move(target), std::move(arguments)};
  }

  // Takes one PARM value. A parenthesised one may end in *BYVAL or *BYREF; everything else is an
  // expression passed by reference, so &A gives false as its by-value flag.
  Parsed<ProcArgument> proc_argument(const TokenValue& value) {
    const auto* list = value.as<cmdlex::Group>();
    if (!list) {
      auto e = expression(Values(&value, 1));
      if (!e) return fail(std::move(e.error()));
      return ProcArgument{std::move(*e), false};
    }
    const TokenList& items = list->items;
    // The passing mode is recognised only as the second of exactly two items. A computed argument
    // therefore needs its own parentheses, as in ((&A + 1) *BYVAL), where the first item is a
    // group.
    if (items.size() == 2)
      if (const auto* w = items[1].as<cmdlex::Word>(); w && (w->text == "*BYVAL" || w->text == "*BYREF")) {
        // Leaves the passing word out; otherwise the expression parser would refuse it as a
        // leftover token.
        auto e = expression(Values(items).first(1));
        if (!e) return fail(std::move(e.error()));
        return ProcArgument{std::move(*e), w->text == "*BYVAL"};
      }
    // No passing word was found, so the group is ordinary grouping, as in (&A + 1), and its items
    // form the expression.
    auto e = expression(items);
    if (!e) return fail(std::move(e.error()));
    return ProcArgument{std::move(*e), false};
  }

  Parsed<ClStatementKind> callprc() {
    stmt::CallPrc out;
    auto prc = find_parameter(params_, "PRC", 0);
    if (!prc || prc->size() != 1) return fail("CALLPRC needs PRC");
    // The procedure name may be written bare or quoted, and both are stored as plain text. A
    // variable is refused, unlike in CALL.
    if (const auto* w = (*prc)[0].as<cmdlex::Word>())
      out.procedure = w->text;
    else if (const auto* q = (*prc)[0].as<cmdlex::Quoted>())
      out.procedure = q->text;
    else
      return fail("CALLPRC needs PRC");
    if (auto parm = find_parameter(params_, "PARM", 1))
      for (const TokenValue& v : *parm) {
        auto argument = proc_argument(v);
        if (!argument) return fail(std::move(argument.error()));
        out.arguments.push_back(std::move(*argument));
      }
    if (auto rtnval = find_keyword_parameter(params_, "RTNVAL")) {
      const auto* w = rtnval->size() == 1 ? (*rtnval)[0].as<cmdlex::Word>() : nullptr;
      // RTNVAL(*NONE) leaves return_target unset, just like no RTNVAL. Other values, including an
      // empty list, go to parse_receiver, which judges them.
      if (!w || w->text != "*NONE") {
        auto target = parse_receiver(*rtnval, nesting_);
        if (!target) return fail(std::move(target.error()));
        out.return_target = std::move(*target);
      }
    }
    return out;
  }

  Parsed<ClStatementKind> monmsg() {
    stmt::MonMsg out;
    // Position 2, because the message identifiers and the compare data come first. That is why a
    // bare command with no compare data needs *N before it.
    HeldCommand held = held_command(params_, "EXEC", 2);
    // As with IF, a bare command's keywords are cut off before MSGID and CMPDTA are looked up.
    params_ = held.own;
    auto ids = find_parameter(params_, "MSGID", 0);
    if (!ids) return fail("MONMSG needs MSGID");
    // The identifiers are kept as written; their form is not checked here.
    for (const TokenValue& v : *ids) out.message_ids.push_back(cmdlex::cmd_render_token(v));
    // *N holds the place of a compare data that is not given, as in MONMSG CPF0000 *N GOTO ERROR.
    if (auto cmpdta = find_parameter(params_, "CMPDTA", 1); cmpdta && cmpdta->size() == 1) {
      // The words *NONE and *N fail this test and are not Quoted either, so compare_data stays
      // unset for them.
      if (const auto* w = (*cmpdta)[0].as<cmdlex::Word>(); w && w->text != "*NONE" && w->text != "*N")
        out.compare_data = w->text;
      else if (const auto* q = (*cmpdta)[0].as<cmdlex::Quoted>())
        out.compare_data = q->text;
    }
    auto exec = nested(held.command);
    if (!exec) return fail(std::move(exec.error()));
    out.exec = std::move(*exec);
    return out;
  }

  // Serves both ways of leaving a subroutine. The value is optional, so an absent RTNVAL gives an
  // unset value, while a malformed one is still an error.
  template <class T>
  Parsed<ClStatementKind> return_value() {
    auto value = optional_expression("RTNVAL", 0);
    if (!value) return fail(std::move(value.error()));
    return T{std::move(*value)};
  }

  Parsed<ClStatementKind> callsubr() {
    auto values = find_parameter(params_, "SUBR", 0);
    if (!values) return fail("CALLSUBR needs SUBR");
    auto name = single_text(values);
    if (!name) return fail("CALLSUBR needs one name");
    stmt::CallSubr out{std::move(*name), std::nullopt};
    // Looked up by keyword only: a second positional value is not taken as the return target.
    if (auto rtnval = find_keyword_parameter(params_, "RTNVAL")) {
      auto target = parse_receiver(*rtnval, nesting_);
      if (!target) return fail(std::move(target.error()));
      out.return_target = std::move(*target);
    }
    return out;
  }

  Parsed<ClStatementKind> file_io(FileIoKind which) {
    auto format = single_text(find_keyword_parameter(params_, "RCDFMT"));
    // RCDFMT(*FILE) names no particular format, so it is stored like an absent one and users of
    // the tree have one case to handle.
    if (format && *format == "*FILE") format.reset();
    return stmt::FileIo{which, single_text(find_keyword_parameter(params_, "OPNID")), std::move(format)};
  }

  Parsed<ClStatementKind> rtvdtaara() {
    auto dtaara = find_parameter(params_, "DTAARA", 0);
    if (!dtaara) return fail("RTVDTAARA needs DTAARA");
    // The data area is parsed before RTNVAR is looked up, so a bad area is reported ahead of a
    // missing variable.
    auto area = parse_data_area(*dtaara, nesting_);
    if (!area) return fail(std::move(area.error()));
    auto rtnvar = find_parameter(params_, "RTNVAR", 1);
    if (!rtnvar) return fail("RTVDTAARA needs RTNVAR");
    auto target = parse_receiver(*rtnvar, nesting_);
    if (!target) return fail(std::move(target.error()));
    return stmt::RtvDtaara{std::move(*area), std::move(*target)};
  }

  Parsed<ClStatementKind> chgdtaara() {
    auto dtaara = find_parameter(params_, "DTAARA", 0);
    if (!dtaara) return fail("CHGDTAARA needs DTAARA");
    auto area = parse_data_area(*dtaara, nesting_);
    if (!area) return fail(std::move(area.error()));
    // The new value is a full expression, whereas RTVDTAARA needs a receiver in the same position.
    auto value = required_expression("VALUE", 1, "CHGDTAARA needs VALUE");
    if (!value) return fail(std::move(value.error()));
    return stmt::ChgDtaara{std::move(*area), std::move(*value)};
  }

  // Starts as the whole record and is narrowed only by conditional() and monmsg(). Any reader that
  // holds a command and then reads its own parameters must narrow it first.
  Values params_; // the parameters the statement's own readers look at
  const CommandRecord& record_;
  std::uint64_t index_;
  std::uint64_t line_;
  Nesting& nesting_;
};

} // namespace

// The statement gets its own copies of the text and the label, so it doesn't depend on the
// caller's buffer for them. On failure only the message comes back, without index or line, so the
// caller must add the place.
std::expected<ClStatement, std::string> parse_statement(const CommandRecord& record, std::uint64_t index,
                                                        std::uint64_t line, std::string_view text,
                                                        Nesting& nesting) {
  auto kind = StatementParser(record, index, line, nesting).parse();
  if (!kind) return std::unexpected(std::move(kind.error()));
  return ClStatement{std::string(text), record.label, std::move(*kind), index, line};
}

std::expected<ClStatement, std::string> parse_statement(const CommandRecord& record, std::uint64_t index,
                                                        std::uint64_t line, std::string_view text) {
  // For a statement at top level: each call starts at depth 0, so one statement's nesting never
  // counts against the next. A held command must use the overload above instead.
  Nesting nesting;
  return parse_statement(record, index, line, text, nesting);
}

} // namespace cl
