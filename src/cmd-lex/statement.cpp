/*
 * Takes the head of a statement off the front of its tokens: label, then command word, with the
 * remaining tokens moved into rest. An empty line or a lone label succeeds with an empty name, so
 * callers must test the name before using it.
 */
#include "cmd-lex/statement.hpp"

namespace cmdlex {

std::expected<StatementHead, CmdFailure> cmd_statement_head(TokenList tokens) {
  StatementHead head;
  std::size_t at = 0;
  if (tokens.empty()) return head;
  if (const Word* w = tokens[0].as<Word>(); w && w->text.size() > 1 && w->text.back() == ':') {
    head.label = w->text.substr(0, w->text.size() - 1);
    at = 1;
    // Without this return, tokens[at] would read past the end.
    if (tokens.size() == 1) return head;
  }
  const Word* command = tokens[at].as<Word>();
  if (!command) {
    const Token& bad = tokens[at];
    const Keyword* k = bad.as<Keyword>();
    std::string shown = k ? k->name : cmd_render_token(bad);
    // The fields only view shown, which must live until cmd_encode_data has copied the bytes.
    DataField fields[] = {{shown, 10}, {"*LIBL", 10}};
    CmdMessage message = bare_message(kCommandNotWordMsgid);
    message.data = cmd_encode_data(fields);
    return std::unexpected(cmd_wrap_failure(std::move(message)));
  }
  std::string_view word = command->text;
  // The mark goes before the slash is sought, so ?MYLIB/CMD gives the library MYLIB.
  if (!word.empty() && word.front() == '?') {
    head.prompt = true;
    word.remove_prefix(1);
  }
  if (std::size_t slash = word.find('/'); slash != std::string_view::npos) {
    head.library = std::string(word.substr(0, slash));
    head.name = std::string(word.substr(slash + 1));
  } else {
    head.name = std::string(word);
  }
  head.rest.reserve(tokens.size() - at - 1);
  for (std::size_t k = at + 1; k < tokens.size(); ++k) head.rest.push_back(std::move(tokens[k]));
  return head;
}

std::expected<StatementHead, CmdFailure> cmd_parse_line(std::string_view line, Dialect dialect) {
  auto tokens = cmd_tokenize(line, dialect);
  if (!tokens) return std::unexpected(std::move(tokens.error()));
  return cmd_statement_head(std::move(*tokens));
}

} // namespace cmdlex
