// Splitting one command-line string by the Windows rules, on every platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command_line.hpp"
#include "testkit/run_program.hpp"

namespace {

using Words = std::vector<std::string>;

// Backslashes matter only in front of a quote, and only after the program name. There each pair
// gives one backslash, and an odd one left over makes the quote literal: three and a quote give
// one backslash and a quote, while four give two and the quote opens or closes. The rows are C++
// literals, so each backslash of the real command line appears twice.
TEST(CommandLine, SplitsByTheWindowsRules) {
  struct Row {
    const char* what;
    std::string line;
    Words words;
  } rows[] = {
      {"empty line: the program's own file", "", {"C:\\own\\host.exe"}},
      {"program name alone", "host.exe", {"host.exe"}},
      {"quoted program name with a space", "\"C:\\Program Files\\host.exe\" lsp cl", {"C:\\Program Files\\host.exe", "lsp", "cl"}},
      {"backslashes in the program name are plain", "C:\\a\\\"b c\"\\d.exe x", {"C:\\a\\b c\\d.exe", "x"}},
      {"blanks after the name are skipped", "host.exe \t  lsp", {"host.exe", "lsp"}},
      {"runs of blanks separate once, none at the end", "h a \t b   ", {"h", "a", "b"}},
      {"quotes group and are dropped", "h \"r\"pgle", {"h", "rpgle"}},
      {"one word with a space", "h lsp \"C L\"", {"h", "lsp", "C L"}},
      {"a backslash before a quote: a literal quote", "h a\\\"b", {"h", "a\"b"}},
      {"three backslashes before a quote: one backslash and a quote", "h a\\\\\\\"b", {"h", "a\\\"b"}},
      {"four backslashes before a quote: two, and the quote opens", "h a\\\\\\\\\"b c\"", {"h", "a\\\\b c"}},
      {"backslashes not before a quote stay", "h a\\\\b\\ c\\", {"h", "a\\\\b\\", "c\\"}},
      {"\"\" alone is one empty word", "h \"\"", {"h", ""}},
      {"\"\" between words is an empty word", "h a \"\" b", {"h", "a", "", "b"}},
      {"\"\" inside quotes is a literal quote", "h \"a\"\"b\"", {"h", "a\"b"}},
      {"\"\" inside quotes keeps them open", "h \"a\"\" b\" c", {"h", "a\" b", "c"}},
      {"a quote at the very end ends the text", "h \"a b\"", {"h", "a b"}},
      {"an unclosed quote runs to the end", "h \"a b", {"h", "a b"}},
      {"a lone quote at the end is an empty word", "h \"", {"h", ""}},
      {"a closing quote then more letters", "h \"a\"b c", {"h", "ab", "c"}},
      {"even backslashes before \"\" inside quotes", "h \"\\\\\"\"x\"", {"h", "\\\"x"}},
      {"tabs separate like spaces", "h\ta\tb", {"h", "a", "b"}},
      {"UTF-8 passes unchanged", "h \"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\"", {"h", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"}},
  };
  // The second argument is used only by the empty line, which has no program name of its own. In
  // the other rows the first word comes from the line itself.
  for (const Row& row : rows) EXPECT_EQ(support::split_command_line(row.line, "C:\\own\\host.exe"), row.words) << row.what;
}

// The quoting the test drivers start the program with reads back word for word.
TEST(CommandLine, QuotedWordsReadBackExactly) {
  // These words are hard to quote: empty ones, embedded quotes and blanks, and backslashes at the
  // end. Inside quotes, a final backslash has to be doubled, or it would turn the closing quote
  // into a literal one.
  const Words cases[] = {
      {"lsp", "C L"},
      {""},
      {"a\\"},
      {"a\\\\"},
      {"a b\\"},
      {"\""},
      {"\\\""},
      {"a\\\\\"b"},
      {"tab\there", "new\nline"},
      {"\"\"", "\" \"", "x\"\"y"},
      {"\xC3\xA9t\xC3\xA9", "C:\\dir with space\\"},
  };
  // The space in the path means the program name must be quoted as well to come back as one word.
  const std::string program = "C:\\Program Files\\Orvex\\orvex-code-host.exe";
  for (const Words& args : cases) {
    Words expected{program};
    expected.insert(expected.end(), args.begin(), args.end());
    // The fallback must not show up in the result, since the line starts with a program name. The
    // failure message prints the quoted line, which tells whether quoting or splitting went wrong.
    EXPECT_EQ(support::split_command_line(testkit::windows_command_line(program, args), "unused"), expected)
        << testkit::windows_command_line(program, args);
  }
}

} // namespace
