// The parsed form of a CL program: one ClStatement per logical line, with its parameters read
// into typed values and expressions. Names of commands, keywords, labels, variables, built-ins
// and special values are upper case; variables are held without "&", built-ins without "%";
// quoted strings keep their case. The tree holds no columns: a statement carries its ordinal and
// the number of its first source line. Every record owns what it holds; copies are deep.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cmd-lex/statement.hpp"
#include "cmd-lex/text_helpers.hpp"
#include "cmd-lex/token.hpp"
#include "support/box.hpp"

namespace cl {

using support::Box;
using TokenValue = cmdlex::Token;
using TokenList = cmdlex::TokenList;
// The tokenized logical line: label, prompt flag, library, command name and the parameters.
using CommandRecord = cmdlex::StatementHead;
// An object and its library ("*LIBL" when none is written).
using QualifiedName = cmdlex::QualifiedName;

// The DCL types, by code.
enum class ClType : std::uint8_t { Char = 0, Dec = 1, Lgl = 2, Int = 3, Uint = 4, Ptr = 5 };

enum class ConstantKind : std::uint8_t { Text = 0, Number = 1, Hex = 2 };

// A constant: a word or quoted string (Text), a number as written (Number) or the bytes of an
// X'..' string (Hex, held as a byte string).
struct ClConstant {
  ConstantKind kind = ConstantKind::Text;
  std::string text;
  bool operator==(const ClConstant&) const = default;
};

// ---- Expressions -------------------------------------------------------------------------------

enum class LiteralKind : std::uint8_t { Quoted = 0, Number = 1, Hex = 2 };

enum class BinaryOp : std::uint8_t {
  Add = 0,      // +
  Subtract = 1, // -
  Multiply = 2, // *
  Divide = 3,   // /
  Cat = 4,
  Bcat = 5,
  Tcat = 6,
  Eq = 7,
  Ne = 8,
  Gt = 9,
  Lt = 10,
  Ge = 11,
  Le = 12,
  Ng = 13,
  Nl = 14,
  And = 15,
  Or = 16,
};

struct ClExpr;

namespace expr {
struct Literal {
  LiteralKind kind = LiteralKind::Quoted;
  std::string text; // quotes removed and doubled quotes undone; a number as written; hex bytes
  bool operator==(const Literal&) const = default;
};
struct Variable {
  std::string name;
  bool operator==(const Variable&) const = default;
};
// A bare word: a special value such as *YES, or a name.
struct Name {
  std::string text;
  bool operator==(const Name&) const = default;
};
struct Binary {
  BinaryOp op = BinaryOp::Add;
  Box<ClExpr> left;
  Box<ClExpr> right;
  bool operator==(const Binary&) const = default;
};
// *NOT operand
struct Not {
  Box<ClExpr> operand;
  bool operator==(const Not&) const = default;
};
// prefix "-" operand
struct Negate {
  Box<ClExpr> operand;
  bool operator==(const Negate&) const = default;
};
// %NAME(arguments)
struct Call {
  std::string name;
  std::vector<ClExpr> arguments;
  bool operator==(const Call&) const = default;
};
} // namespace expr

struct ClExpr {
  using Node = std::variant<expr::Literal, expr::Variable, expr::Name, expr::Binary, expr::Not, expr::Negate,
                            expr::Call>;
  Node node;
  bool operator==(const ClExpr&) const = default;
};

// ---- Statement components ----------------------------------------------------------------------

namespace storage {
struct Auto {
  bool operator==(const Auto&) const = default;
};
// STG(*DEFINED) DEFVAR(&VAR position)
struct Defined {
  std::string variable;
  std::uint32_t position = 1;
  bool operator==(const Defined&) const = default;
};
// STG(*BASED) BASPTR(&PTR)
struct Based {
  std::string pointer;
  bool operator==(const Based&) const = default;
};
} // namespace storage
using Storage = std::variant<storage::Auto, storage::Defined, storage::Based>;

struct Substring {
  ClExpr start;
  ClExpr length;
  bool operator==(const Substring&) const = default;
};

struct DataAreaRef {
  QualifiedName object;
  std::optional<Substring> substring;
  bool operator==(const DataAreaRef&) const = default;
};

namespace call_target {
struct Variable {
  std::string name;
  bool operator==(const Variable&) const = default;
};
struct Program {
  QualifiedName name;
  bool operator==(const Program&) const = default;
};
} // namespace call_target
using CallTarget = std::variant<call_target::Variable, call_target::Program>;

namespace call_argument {
struct Variable {
  std::string name;
  bool operator==(const Variable&) const = default;
};
struct Constant {
  ClConstant value;
  bool operator==(const Constant&) const = default;
};
// *N
struct Omitted {
  bool operator==(const Omitted&) const = default;
};
struct Expression {
  ClExpr value;
  bool operator==(const Expression&) const = default;
};
} // namespace call_argument
using CallArgument =
    std::variant<call_argument::Variable, call_argument::Constant, call_argument::Omitted, call_argument::Expression>;

struct ProcArgument {
  ClExpr value;
  bool by_value = false; // *BYVAL; by reference otherwise
  bool operator==(const ProcArgument&) const = default;
};

// A place that can receive a value.
namespace receiver {
struct Variable {
  std::string name;
  bool operator==(const Variable&) const = default;
};
// %SST / %SUBSTRING(&VAR start length)
struct Substring {
  std::string name;
  ClExpr start;
  ClExpr length;
  bool operator==(const Substring&) const = default;
};
// %BIN / %BINARY(&VAR [start length])
struct BinaryView {
  std::string name;
  ClExpr start;
  ClExpr length;
  bool operator==(const BinaryView&) const = default;
};
// %OFFSET(&PTR)
struct Offset {
  std::string name;
  bool operator==(const Offset&) const = default;
};
} // namespace receiver
using Receiver = std::variant<receiver::Variable, receiver::Substring, receiver::BinaryView, receiver::Offset>;

enum class FileIoKind : std::uint8_t { Rcvf = 0, Sndf = 1, Sndrcvf = 2, Wait = 3, Endrcv = 4 };

// ---- Statements --------------------------------------------------------------------------------

struct ClStatement;
using Nested = std::optional<Box<ClStatement>>;

namespace stmt {
#define CL_NO_FIELDS(Name)                                                                                           \
  struct Name {                                                                                                      \
    bool operator==(const Name&) const = default;                                                                    \
  }

struct Pgm {
  std::vector<std::string> parameters;
  bool operator==(const Pgm&) const = default;
};
CL_NO_FIELDS(EndPgm);
struct Dcl {
  std::string name;
  ClType type = ClType::Char;
  std::optional<std::uint32_t> length;
  std::optional<std::uint8_t> decimals;
  std::optional<ClConstant> value;
  Storage storage;
  bool operator==(const Dcl&) const = default;
};
struct Dclf {
  QualifiedName file;
  std::vector<std::string> record_formats; // empty: all
  std::optional<std::string> open_id;
  bool operator==(const Dclf&) const = default;
};
struct DclPrcOpt {
  struct Option {
    std::string keyword;
    TokenList values;
    bool operator==(const Option&) const = default;
  };
  std::vector<Option> options; // in source order
  bool operator==(const DclPrcOpt&) const = default;
};
struct ChgVar {
  Receiver target;
  ClExpr value;
  bool operator==(const ChgVar&) const = default;
};
struct If {
  ClExpr condition;
  Nested then;
  bool operator==(const If&) const = default;
};
struct Else {
  Nested command;
  bool operator==(const Else&) const = default;
};
CL_NO_FIELDS(Do);
CL_NO_FIELDS(EndDo);
struct DoWhile {
  ClExpr condition;
  bool operator==(const DoWhile&) const = default;
};
struct DoUntil {
  ClExpr condition;
  bool operator==(const DoUntil&) const = default;
};
struct DoFor {
  std::string variable;
  ClExpr from;
  ClExpr to;
  ClExpr by;
  bool operator==(const DoFor&) const = default;
};
struct Leave {
  std::optional<std::string> label;
  bool operator==(const Leave&) const = default;
};
struct Iterate {
  std::optional<std::string> label;
  bool operator==(const Iterate&) const = default;
};
CL_NO_FIELDS(Select);
struct When {
  ClExpr condition;
  Nested then;
  bool operator==(const When&) const = default;
};
struct Otherwise {
  Nested command;
  bool operator==(const Otherwise&) const = default;
};
CL_NO_FIELDS(EndSelect);
struct Goto {
  std::string label;
  bool operator==(const Goto&) const = default;
};
struct Call {
  CallTarget target;
  std::vector<CallArgument> arguments;
  bool operator==(const Call&) const = default;
};
struct TfrCtl {
  CallTarget target;
  std::vector<CallArgument> arguments;
  bool operator==(const TfrCtl&) const = default;
};
struct CallPrc {
  std::string procedure;
  std::vector<ProcArgument> arguments;
  std::optional<Receiver> return_target;
  bool operator==(const CallPrc&) const = default;
};
CL_NO_FIELDS(Return);
struct MonMsg {
  std::vector<std::string> message_ids;
  std::optional<std::string> compare_data;
  Nested exec;
  bool operator==(const MonMsg&) const = default;
};
struct Subr {
  std::string name;
  bool operator==(const Subr&) const = default;
};
struct EndSubr {
  std::optional<ClExpr> return_value;
  bool operator==(const EndSubr&) const = default;
};
struct CallSubr {
  std::string name;
  std::optional<Receiver> return_target;
  bool operator==(const CallSubr&) const = default;
};
struct RtnSubr {
  std::optional<ClExpr> return_value;
  bool operator==(const RtnSubr&) const = default;
};
// RCVF, SNDF, SNDRCVF, WAIT, ENDRCV
struct FileIo {
  FileIoKind which = FileIoKind::Rcvf;
  std::optional<std::string> open_id;
  std::optional<std::string> record_format;
  bool operator==(const FileIo&) const = default;
};
struct Close {
  std::optional<std::string> open_id;
  bool operator==(const Close&) const = default;
};
struct RtvDtaara {
  DataAreaRef data_area;
  Receiver target;
  bool operator==(const RtvDtaara&) const = default;
};
struct ChgDtaara {
  DataAreaRef data_area;
  ClExpr value;
  bool operator==(const ChgDtaara&) const = default;
};
CL_NO_FIELDS(DmpClPgm);
// Any command the parser does not know, and a line holding only a label: the whole record.
struct OtherCommand {
  CommandRecord command;
  bool operator==(const OtherCommand&) const = default;
};
#undef CL_NO_FIELDS
} // namespace stmt

// The variants in their fixed order; the index is the variant number (Pgm 0 ... OtherCommand 34).
using ClStatementKind =
    std::variant<stmt::Pgm, stmt::EndPgm, stmt::Dcl, stmt::Dclf, stmt::DclPrcOpt, stmt::ChgVar, stmt::If, stmt::Else,
                 stmt::Do, stmt::EndDo, stmt::DoWhile, stmt::DoUntil, stmt::DoFor, stmt::Leave, stmt::Iterate,
                 stmt::Select, stmt::When, stmt::Otherwise, stmt::EndSelect, stmt::Goto, stmt::Call, stmt::TfrCtl,
                 stmt::CallPrc, stmt::Return, stmt::MonMsg, stmt::Subr, stmt::EndSubr, stmt::CallSubr,
                 stmt::RtnSubr, stmt::FileIo, stmt::Close, stmt::RtvDtaara, stmt::ChgDtaara, stmt::DmpClPgm,
                 stmt::OtherCommand>;

struct ClStatement {
  // The logical line as written (comments blanked, continuations joined); for a nested
  // statement its values written back as source and joined by single blanks.
  std::string text;
  std::optional<std::string> label;
  ClStatementKind kind;
  std::uint64_t index = 0; // 1-based ordinal among the logical lines; a nested one has its parent's
  std::uint64_t line = 0;  // first source line; a nested one has its parent's
  bool operator==(const ClStatement&) const = default;
};

} // namespace cl
