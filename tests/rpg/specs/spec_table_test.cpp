// The embedded column layouts of the fixed-form specifications, and the reader that turns a layout
// document into the spec table or refuses it as an internal fault.
#include "rpg/specs/spec_table.hpp"

#include <gtest/gtest.h>

#include <latch>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using rpg::Field;
using rpg::Form;
using rpg::parse_spec_table;
using rpg::spec_table;

// What a form is expected to be in outline: its texts and how many fields it has. The fields
// themselves are checked in the tests below.
struct FormShape {
  std::string id, letter, title;
  std::size_t fields;
};

// An id is unique while a letter is not: I, IX, IR and IF all carry the letter I, so the letter
// alone does not pick a form. The order is part of the check, and the lookup test below relies on
// it when it takes OF at index 10.
TEST(SpecTable, HoldsTheTwelveFormsInOrder) {
  const std::vector<FormShape> expected{
      {"H", "H", "Control", 2},
      {"F", "F", "File description", 15},
      {"D", "D", "Definition", 10},
      {"I", "I", "Input record", 19},
      {"IX", "I", "Input field", 14},
      {"IR", "I", "Input record (external)", 3},
      {"IF", "I", "Input field (external)", 8},
      {"C", "C", "Calculation", 12},
      {"CX", "C", "Calculation (extended factor 2)", 6},
      {"O", "O", "Output record", 12},
      {"OF", "O", "Output field", 8},
      {"P", "P", "Procedure", 4},
  };
  const std::vector<Form>& table = spec_table();
  // Stops the test on a different count, since the loop runs over the table and would index past
  // the end of the expected rows if the table were longer.
  ASSERT_EQ(table.size(), expected.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].id, expected[i].id) << i;
    EXPECT_EQ(table[i].letter, expected[i].letter) << i;
    EXPECT_EQ(table[i].title, expected[i].title) << i;
    EXPECT_EQ(table[i].fields.size(), expected[i].fields) << table[i].id;
  }
}

// Each field is checked by itself and not against its neighbours, because fields may overlap: in
// form O, fetch is column 18 and add is columns 18 to 20.
TEST(SpecTable, ColumnsAreOrderedAndEveryFormEndsWithItsComments) {
  for (const Form& form : spec_table()) {
    for (const Field& field : form.fields) {
      EXPECT_GE(field.from, 1u) << form.id << " " << field.name;
      EXPECT_LE(field.from, field.to) << form.id << " " << field.name;
    }
    const Field* comments = rpg::find_field(form.fields, "comments");
    // A null result must end the test here, because the next line dereferences the pointer.
    ASSERT_NE(comments, nullptr) << form.id;
    EXPECT_EQ(*comments, (Field{"comments", 81, 100, "Comments"})) << form.id;
  }
}

// Fields that differ between forms sharing a letter, and the overlapping ones.
TEST(SpecTable, FieldsOfTheFormsThatShareALetter) {
  struct Case {
    std::string form;
    Field field;
  };
  // The same name can have another width in another form: factor2 takes 14 columns in C (36 to 49)
  // and 45 in CX (36 to 80).
  for (const Case& c : std::vector<Case>{
           {"C", {"factor2", 36, 49, "Factor2"}},
           {"CX", {"factor2", 36, 80, "Extended-factor2"}},
           {"C", {"len", 64, 68, "Len"}},
           {"I", {"relation", 16, 18, ""}},
           {"I", {"sequence", 17, 18, "Sq"}},
           {"O", {"fetch", 18, 18, ""}},
           {"O", {"add", 18, 20, "Add"}},
           {"IX", {"sep", 35, 35, ""}},
           {"P", {"begin", 24, 24, "B"}},
           {"D", {"to", 33, 39, "To/L"}},
       }) {
    const Field* field = rpg::find_field(rpg::spec_form(c.form).fields, c.field.name);
    ASSERT_NE(field, nullptr) << c.form << " " << c.field.name;
    EXPECT_EQ(*field, c.field) << c.form;
  }
}

TEST(SpecTable, DocumentOpensWithItsComments) {
  std::string_view document = rpg::spec_table_document();
  std::vector<std::string_view> lines;
  // Takes at most five lines. For a last line without a line feed, find gives npos, substr clamps
  // the huge length to the text's end, and setting the position to the size ends the loop.
  for (std::size_t at = 0; at < document.size() && lines.size() < 5;) {
    std::size_t end = document.find('\n', at);
    lines.push_back(document.substr(at, end - at));
    at = end == std::string_view::npos ? document.size() : end + 1;
  }
  ASSERT_EQ(lines.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(lines[i].starts_with("# ")) << lines[i];
  EXPECT_EQ(lines[4], "");
  std::string head;
  // The line feeds stay in, so a phrase such as "both inside" is found only when it stands whole
  // on one line.
  for (std::size_t i = 0; i < 4; ++i) head += std::string(lines[i]) + "\n";
  // What the comments must say: 1-based inclusive columns, the ruler, the front end's use.
  for (const char* word : {"from 1", "both inside", "ruler", "format line", "cuts"})
    EXPECT_NE(head.find(word), std::string::npos) << word;
}

TEST(SpecTable, LooksFormsUpByExactId) {
  // Comparing addresses shows that the lookup returns the table's own element and not a copy.
  EXPECT_EQ(&rpg::spec_form("OF"), &spec_table()[10]);
  // Near misses must fail too: the wrong case, an empty id and a trailing blank.
  for (const char* id : {"X", "of", "", "O "}) {
    try {
      rpg::spec_form(id);
      ADD_FAILURE() << id;
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "the spec table has the form") << id;
    }
  }
}

// The reader's refusal: the fixed text, then the reader's own description.
std::string refusal(const std::string& document) {
  try {
    parse_spec_table(document);
  } catch (const std::logic_error& e) {
    return e.what();
  }
  // Lacks the refusal's prefix, so a broken document that is accepted fails the caller's first
  // check.
  return "(read)";
}

TEST(SpecTable, ReaderRefusesBrokenDocuments) {
  // A well-formed field, so that the rows using it are refused for their own fault and not for
  // this part.
  const std::string field = R"({ name = "a", from = 1, to = 2, ruler = "" })";
  struct Case {
    const char* what;
    std::string document;
    std::string error; // what the reader's error must mention
  };
  for (const Case& c : std::vector<Case>{
           {"not TOML", "[[form]\nid = \"H\"\n", ""},
           {"duplicate key", "[[form]]\nid = \"H\"\nid = \"D\"\nletter = \"H\"\ntitle = \"t\"\nfields = []\n", "id"},
           {"duplicate key in a field",
            "[[form]]\nid = \"H\"\nletter = \"H\"\ntitle = \"t\"\nfields = [{ name = \"a\", name = \"b\", from = 1, "
            "to = 2, ruler = \"\" }]\n",
            "name"},
           {"string for a column",
            "[[form]]\nid = \"H\"\nletter = \"H\"\ntitle = \"t\"\nfields = [{ name = \"a\", from = \"1\", to = 2, "
            "ruler = \"\" }]\n",
            "from"},
           {"negative column",
            "[[form]]\nid = \"H\"\nletter = \"H\"\ntitle = \"t\"\nfields = [{ name = \"a\", from = -1, to = 2, "
            "ruler = \"\" }]\n",
            "from"},
           {"integer for a text", "[[form]]\nid = 7\nletter = \"H\"\ntitle = \"t\"\nfields = [" + field + "]\n", "id"},
           {"fields not an array", "[[form]]\nid = \"H\"\nletter = \"H\"\ntitle = \"t\"\nfields = 3\n", "fields"},
           {"missing ruler",
            "[[form]]\nid = \"H\"\nletter = \"H\"\ntitle = \"t\"\nfields = [{ name = \"a\", from = 1, to = 2 }]\n",
            "ruler"},
           {"missing title", "[[form]]\nid = \"H\"\nletter = \"H\"\nfields = [" + field + "]\n", "title"},
           {"no forms", "# nothing\n", "form"},
           {"form not a table list", "form = 1\n", "form"},
       }) {
    std::string got = refusal(c.document);
    EXPECT_TRUE(got.starts_with("the spec table: ")) << c.what << ": " << got;
    // The prefix alone is not enough; some description must follow it.
    EXPECT_GT(got.size(), std::string("the spec table: ").size()) << c.what;
    EXPECT_NE(got.find(c.error), std::string::npos) << c.what << ": " << got;
  }
}

TEST(SpecTable, ReaderIgnoresUnknownKeysAndKeepsOrder) {
  // Unknown keys stand at all three levels: extra in the document, note in a form, width in a
  // field. Form B comes before A and column 3 before column 1, so sorting by id, name or column
  // would show.
  std::vector<Form> forms = parse_spec_table(
      "extra = 1\n[[form]]\nid = \"B\"\nletter = \"B\"\ntitle = \"b\"\nnote = \"x\"\n"
      "fields = [{ name = \"y\", from = 3, to = 4, ruler = \"Y\", width = 2 }, { name = \"x\", from = 1, to = 1, ruler = \"\" }]\n"
      "[[form]]\nid = \"A\"\nletter = \"A\"\ntitle = \"a\"\nfields = []\n");
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[0], (Form{"B", "B", "b", {{"y", 3, 4, "Y"}, {"x", 1, 1, ""}}}));
  EXPECT_EQ(forms[1], (Form{"A", "A", "a", {}}));
}

TEST(SpecTable, FirstUseFromManyThreadsSharesOneTable) {
  constexpr int kThreads = 8;
  // Holds each thread until all eight have arrived, so that their calls come as close together as
  // possible.
  std::latch start(kThreads);
  // Sized before the threads start: each one writes only its own element, so no lock is needed and
  // nothing reallocates.
  std::vector<const std::vector<Form>*> seen(kThreads);
  std::vector<std::thread> threads;
  // The index is captured by value because the loop goes on changing its own while the threads
  // run.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      start.arrive_and_wait();
      seen[t] = &spec_table();
    });
  // Joining first makes every thread's write visible to the comparisons that follow.
  for (auto& t : threads) t.join();
  for (auto* s : seen) EXPECT_EQ(s, seen[0]);
  EXPECT_EQ(seen[0]->size(), 12u);
}

} // namespace
