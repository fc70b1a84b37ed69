// Statement heads: a logical line's optional label, prompt mark and (library-qualified) command
// name, with the tokens that follow them.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmd-lex/message.hpp"
#include "cmd-lex/token.hpp"

namespace cmdlex {

struct StatementHead {
  std::optional<std::string> label;   // without its colon
  bool prompt = false;                // the command was written with a leading "?"
  std::optional<std::string> library; // the part before the first "/" of the command word
  std::string name;                   // empty when the line holds only a label, or nothing
  TokenList rest;                     // the tokens after the command, unchanged

  bool operator==(const StatementHead&) const = default;
};

// The message identifier of a command token that is not a word.
inline constexpr std::string_view kCommandNotWordMsgid = "CPD0030";

// Reads the head from the tokens of one logical line. A first Word ending in ":" (longer than the
// colon) is the label; the next token is the command and must be a Word, else the failure holds
// one "CPD0030" message whose data is two 10-byte CCSID 37 fields: the token as source text (a
// Keyword's name alone) and "*LIBL".
std::expected<StatementHead, CmdFailure> cmd_statement_head(TokenList tokens);

// Tokenizes one logical line and reads its head; a tokenizer failure is returned unchanged.
std::expected<StatementHead, CmdFailure> cmd_parse_line(std::string_view line,
                                                        Dialect dialect = Dialect::CommandDefinition);

// One parameter of a statement: a keyword parameter, or a value written by position and given
// the keyword of its place (the keyword is then not in the source text).
struct CmdParam {
  std::string keyword;
  TokenList values;
  bool positional = false;

  bool operator==(const CmdParam&) const = default;
};

// The statement record of the command-definition analysis: the head's name, one CmdParam per
// parameter of the head's rest (Keyword tokens, and the leading values written by position where
// the statement takes them), the label, and the first record number of the logical line.
struct CmdStatement {
  std::string name;
  std::vector<CmdParam> params;
  std::optional<std::string> label;
  std::uint64_t line = 0;

  bool operator==(const CmdStatement&) const = default;
};

} // namespace cmdlex
