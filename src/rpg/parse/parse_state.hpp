// The units the parse driver cuts from the logical lines, and the state every parser shares.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "rpg/lex/token.hpp"
#include "rpg/messages/compile_message.hpp"
#include "rpg/parse/program.hpp"
#include "rpg/reader/reader.hpp"

namespace rpg {

struct Unit {
  enum class Kind : std::uint8_t { Spec, Free, CompileTime, Sql };
  Kind kind = Kind::Spec;
  std::vector<std::size_t> lines; // Spec, Sql: indexes of the logical lines
  char32_t letter = U' ';         // Spec
  // Free: the tokens without the semicolon, borrowed from the tokens of the stretch of free-form
  // lines the unit was cut from, which the unit shares.
  std::span<const Token> tokens;
  std::shared_ptr<const Lexed> stretch;
  std::uint32_t first_line = 0;   // Free: the first token
  std::uint16_t first_column = 0;
  std::uint32_t end_line = 0; // Free: the semicolon, or the last token
  std::uint16_t end_column = 0;
  CompileTimeBlock block; // CompileTime
};

struct ParseState {
  Program program;
  std::vector<CompileMessage> messages; // in the order raised
  std::optional<Procedure> open_procedure;
  bool procedure_seen = false;
  const std::vector<LogicalLine>* lines = nullptr;

  void report(const char* id, std::uint32_t line, std::uint16_t column, std::uint8_t severity,
              std::vector<std::string> args = {}) {
    messages.push_back(CompileMessage{std::move(args), id, line, column, severity});
  }
};

// Closes the open procedure at the given end (RNF1509 when none is open).
void end_procedure(ParseState& state, std::uint32_t line, std::uint16_t column);

// Files a finished definition: an interface becomes the open procedure's (or, outside procedures,
// one of the program's definitions) unless one is there already (RNF3768, dropped); every other
// kind goes to the open procedure's definitions, else the program's.
void push_definition(ParseState& state, Definition&& definition);

// Files a finished statement: in the open procedure, else in the main line unless a procedure
// has been seen (RNF0256, dropped).
void store_statement(ParseState& state, Statement&& statement);

// The place store_statement would put a statement at (line, column), as a new empty statement
// there; none, with the same report, where it would refuse it. A statement is large to move, so
// the common ones are built in their place.
Statement* new_statement(ParseState& state, std::uint32_t line, std::uint16_t column);

} // namespace rpg
