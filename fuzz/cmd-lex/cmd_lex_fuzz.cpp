// Source text of any shape through the line joiner, the tokenizer, the statement-head reader and
// the renderer: nothing may crash, hang or break the properties checked below.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cmd-lex/lines.hpp"
#include "cmd-lex/statement.hpp"
#include "cmd-lex/token.hpp"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto records = cmdlex::cmd_split_records(text);
  auto joined = cmdlex::cmd_join_lines(records);
  check(joined.diagnostics.size() <= 1);
  std::uint64_t previous_last = 0;
  for (const auto& line : joined.lines) {
    check(!line.text.empty());
    check(line.first >= 1 && line.first <= line.last && line.last <= records.size());
    check(line.first > previous_last);
    previous_last = line.last;

    auto tokens = cmdlex::cmd_tokenize(line.text);
    if (!tokens) {
      check(tokens.error().messages.size() == 1 && tokens.error().escape.msgid == "CPF0006");
      continue;
    }
    // What the renderer writes tokenizes again and renders the same (rendering normalises once).
    std::string rendered = cmdlex::cmd_render_tokens(*tokens);
    auto again = cmdlex::cmd_tokenize(rendered);
    check(again.has_value());
    check(cmdlex::cmd_render_tokens(*again) == rendered);

    cmdlex::TokenList copy = *tokens;
    auto head = cmdlex::cmd_statement_head(std::move(copy));
    if (!head) check(head.error().messages.at(0).data.size() == 20);

    // The CL reading renders as stably (it may fail where the other does not: in 10+X'1' the
    // number ends before a hex literal).
    auto cl = cmdlex::cmd_tokenize(line.text, cmdlex::Dialect::Cl);
    if (!cl) {
      check(cl.error().messages.size() == 1 && cl.error().escape.msgid == "CPF0006");
      continue;
    }
    std::string cl_rendered = cmdlex::cmd_render_tokens(*cl);
    auto cl_again = cmdlex::cmd_tokenize(cl_rendered, cmdlex::Dialect::Cl);
    check(cl_again.has_value() && cmdlex::cmd_render_tokens(*cl_again) == cl_rendered);
  }
  // The tokenizer on the raw text as one line, nesting of any depth included.
  if (auto tokens = cmdlex::cmd_tokenize(text)) (void)cmdlex::cmd_render_tokens(*tokens);
  return 0;
}
