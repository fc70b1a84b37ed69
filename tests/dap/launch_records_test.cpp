// What a launch or attach reads before any host is contacted: the program names and the host
// connection settings.
#include <gtest/gtest.h>

#include "dap/launch/credentials.hpp"
#include "dap/launch/job_name.hpp"
#include "dap/launch/launch_args.hpp"
#include "dap/launch/launch_texts.hpp"
#include "dap/launch/program_name.hpp"

namespace {

TEST(ProgramName, ReadsHostObjectNamesOnly) {
  struct Case {
    const char* text;
    const char* library; // nullptr: refused
    const char* program;
  };
  // Both parts are trimmed and turned to upper case, and a missing library becomes *LIBL. A part
  // has 1 to 10 characters; it may start with a letter, $, # or @, while digits and the underscore
  // come later only. *LIBL and *CURLIB are accepted as the library and not as the program. Blanks
  // or brackets inside a name refuse the whole text.
  const Case cases[] = {
      {"  mylib / mypgm  ", "MYLIB", "MYPGM"},
      {"mypgm", "*LIBL", "MYPGM"},
      {"*libl/HELLO", "*LIBL", "HELLO"},
      {"*CURLIB/HELLO", "*CURLIB", "HELLO"},
      {"$LIB#1/@PGM_2", "$LIB#1", "@PGM_2"},
      {"ABCDEFGHIJ/ABCDEFGHIJ", "ABCDEFGHIJ", "ABCDEFGHIJ"},
      {"", nullptr, nullptr},
      {"   ", nullptr, nullptr},
      {"/PGM", nullptr, nullptr},
      {"LIB/", nullptr, nullptr},
      {"a/b/c", nullptr, nullptr},
      {"MY LIB/X", nullptr, nullptr},
      {"ABCDEFGHIJK/X", nullptr, nullptr},
      {"1LIB/X", nullptr, nullptr},
      {"_LIB/X", nullptr, nullptr},
      {"*ALL/X", nullptr, nullptr},
      {"LIB/*LIBL", nullptr, nullptr},
      {"DEVLIB/HELLO) PARM('x')", nullptr, nullptr},
      {"LIB/PGM\u00e9", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    auto name = dap::parse_program_name(c.text);
    // A null library marks a refused row; its program is not looked at.
    if (!c.library) {
      EXPECT_FALSE(name) << c.text;
      continue;
    }
    ASSERT_TRUE(name) << c.text << ": " << name.error().message;
    EXPECT_EQ(*name, (dap::ProgramName{c.library, c.program})) << c.text;
  }
}

TEST(ProgramName, ARefusalQuotesTheTextAsRead) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The text is quoted after trimming and upper-casing, then escaped: " a/b/c " is shown as
  // "A/B/C", and an inner quote and tab appear as \" and \t.
  const Case cases[] = {
      {" a/b/c ", R"(not a program name: "A/B/C")"},
      {"", R"(not a program name: "")"},
      {"x\"y/\tz", R"(not a program name: "X\"Y/\tZ")"},
  };
  for (const auto& c : cases) {
    auto name = dap::parse_program_name(c.text);
    ASSERT_FALSE(name) << c.text;
    // The whole error is compared: there is no host message id, and the user is to see it.
    EXPECT_EQ(name.error(), (dap::AdapterError{c.message, std::nullopt, true})) << c.text;
  }
}

TEST(LaunchTexts, CommandsUsersAndOptionalTexts) {
  // The names are trimmed but keep their case; upper-casing belongs to parse_program_name.
  EXPECT_EQ(dap::default_call_command({" devlib ", " hello "}), "CALL PGM(devlib/hello)");
  // Only ASCII letters change case, so the accented letter comes back as it was.
  EXPECT_EQ(dap::upper_user("  jdoe\u00e9 "), "JDOE\u00e9");
  EXPECT_EQ(dap::default_user(), "*CURRENT");
  EXPECT_EQ(dap::non_empty_text(std::nullopt), std::nullopt);
  // The wide space U+3000 counts as blank too. A text that is not blank is returned whole, outer
  // spaces included, as the next check shows.
  EXPECT_EQ(dap::non_empty_text(" \t\u3000"), std::nullopt);
  EXPECT_EQ(dap::non_empty_text("  CALL X  "), "  CALL X  ");
}

TEST(Credentials, ReadsTheConnectionSettings) {
  auto value = json::parse(R"({"host":"h","port":null,"user":"u","password":"p4ss","caFile":"/ca.pem",)"
                           R"("libraryList":{"user":["QGPL","DEVLIB"],"current":" DEVLIB "},"tls":{"verify":false}})");
  ASSERT_TRUE(value);
  dap::Credentials c;
  // An empty result means no fault. The reader changes the JSON value it is given, since it takes
  // the password out of it.
  ASSERT_EQ(dap::read_credentials(*value, c), std::nullopt);
  EXPECT_EQ(c.host, "h");
  // A null port is the same as no port. The `tls` member is not one the reader knows, and it is
  // passed over.
  EXPECT_EQ(c.port, std::nullopt);
  EXPECT_EQ(c.user, "u");
  EXPECT_EQ(c.password.view(), "p4ss");
  EXPECT_EQ(c.ca_file, "/ca.pem");
  EXPECT_EQ(c.library_list, (dap::LibraryList{{"QGPL", "DEVLIB"}, " DEVLIB "}));
  // The password's text no longer stands in the arguments.
  EXPECT_EQ(*value->find("password")->if_string(), "");

  // By position the order is host, port, user, password, caFile, libraryList. The last two are
  // optional, so four elements are enough.
  auto array = json::parse(R"(["h",23,"u","p"])");
  dap::Credentials short_form;
  ASSERT_EQ(dap::read_credentials(*array, short_form), std::nullopt);
  EXPECT_EQ(short_form.port, 23);
  EXPECT_FALSE(short_form.library_list);

  // An empty object still counts as a library list, one with nothing in it. That differs from a
  // missing one, which leaves the field without a value.
  auto empty_list = json::parse(R"({"host":"h","user":"u","password":"p","libraryList":{}})");
  dap::Credentials with_empty;
  ASSERT_EQ(dap::read_credentials(*empty_list, with_empty), std::nullopt);
  EXPECT_EQ(with_empty.library_list, dap::LibraryList{});
}

TEST(Credentials, RefusalsSayWhyWithoutShowingThePassword) {
  struct Case {
    const char* json;
    const char* message;
  };
  // A port must be a whole number from 0 to 65535, so 70000 and -1 are invalid values while 1.5
  // and "22" are invalid types. Messages normally quote the value found, but for the password they
  // name its type only: 123456 gives "integer" without the digits.
  const Case cases[] = {
      {R"({"host":"h","user":"u"})", "missing field `password`"},
      {R"({"host":"h","user":"u","password":"p","host":"i"})", "duplicate field `host`"},
      {R"({"host":"h","port":70000,"user":"u","password":"p"})", "invalid value: integer `70000`, expected u16"},
      {R"({"host":"h","port":-1,"user":"u","password":"p"})", "invalid value: integer `-1`, expected u16"},
      {R"({"host":"h","port":1.5,"user":"u","password":"p"})", "invalid type: floating point `1.5`, expected u16"},
      {R"({"host":"h","port":"22","user":"u","password":"p"})", "invalid type: string \"22\", expected u16"},
      {R"({"host":"h","user":"u","password":123456})", "invalid type: integer, expected a string"},
      {R"({"host":"h","user":"u","password":["hunter2"]})", "invalid type: sequence, expected a string"},
      {R"({"host":"h","user":"u","password":"p","libraryList":{"user":"QGPL"}})",
       "invalid type: string \"QGPL\", expected a sequence"},
      {R"({"host":"h","user":"u","password":"p","libraryList":{"user":[1]}})",
       "invalid type: integer `1`, expected a string"},
      {R"(["h"])", "invalid length 1, expected struct Credentials with 6 elements"},
      {R"(["h",1,"u","p",null,null,7])", "invalid length 7, expected fewer elements in array"},
      {R"("h")", "invalid type: string \"h\", expected struct Credentials"},
  };
  for (const auto& c : cases) {
    auto value = json::parse(c.json);
    ASSERT_TRUE(value) << c.json;
    dap::Credentials credentials;
    auto fault = dap::read_credentials(*value, credentials);
    ASSERT_TRUE(fault) << c.json;
    EXPECT_EQ(fault->message, c.message) << c.json;
  }
}

TEST(JobName, ReadsQualifiedJobNamesOnly) {
  // The text runs number, user, name, whereas JobId holds them as name, user, number. Each part is
  // trimmed and turned to upper case.
  EXPECT_EQ(dap::parse_job_name(" 123456 / jdoe / qpadev0001 ").value(), (ipc::JobId{"QPADEV0001", "JDOE", "123456"}));
  // Each text breaks one rule: the number has exactly six digits, and there are exactly three
  // parts, none of them empty.
  for (const char* job : {"12345/JDOE/X", "123456/JDOE", "123456//X", "A23456/JDOE/X", "123456/JDOE/X/Y", "", "1234567/J/X"}) {
    auto parsed = dap::parse_job_name(job);
    ASSERT_FALSE(parsed) << job;
    // Unlike a program name, the text is quoted as it was given, neither trimmed nor upper-cased.
    EXPECT_EQ(parsed.error().message, std::string("not a qualified job name (nnnnnn/USER/NAME): \"") + job + "\"");
    EXPECT_TRUE(parsed.error().show_user);
  }
  // Control characters are escaped in the quotation, so the line break appears as \n and the
  // message stays on one line.
  EXPECT_EQ(dap::parse_job_name(" x\n").error().message, R"(not a qualified job name (nnnnnn/USER/NAME): " x\n")");
}

// The smallest settings the reader accepts, for rows whose point lies elsewhere.
const char* const kOrvex = R"({"host":"h","user":"u","password":"p"})";

TEST(LaunchArgs, ReadsTheMembersWithTheirDefaults) {
  auto value = json::parse(std::string(R"({"program":"mylib/mypgm","mode":null,"user":null,"orvex":)") + kOrvex + "}");
  dap::LaunchArgs args;
  // A null mode or user reads as absent, and so do members left out. The program stays the text as
  // written, mylib/mypgm; splitting and upper-casing it is not the reader's work.
  ASSERT_EQ(dap::read_launch_args(*value, args), std::nullopt);
  EXPECT_EQ(args.mode, std::nullopt);
  EXPECT_EQ(args.program, "mylib/mypgm");
  EXPECT_TRUE(args.programs.empty());
  EXPECT_EQ(args.command, std::nullopt);
  EXPECT_FALSE(args.recompile_offer);
  EXPECT_EQ(args.user, std::nullopt);
  EXPECT_EQ(args.orvex.host, "h");

  // By position the order is mode, program, programs, command, recompileOffer, user, orvex.
  auto array = json::parse(std::string(R"(["serviceEntry","L/P",["L/Q"],"CALL X",true,"jdoe",)") + kOrvex + "]");
  dap::LaunchArgs full;
  ASSERT_EQ(dap::read_launch_args(*array, full), std::nullopt);
  EXPECT_EQ(full.mode, "serviceEntry");
  EXPECT_EQ(full.programs, std::vector<std::string>{"L/Q"});
  EXPECT_EQ(full.command, "CALL X");
  EXPECT_TRUE(full.recompile_offer);
  EXPECT_EQ(full.user, "jdoe");

  auto attach = json::parse(std::string(R"({"job":"123456/JDOE/X","programs":["A/B"],"orvex":)") + kOrvex + "}");
  dap::AttachArgs attached;
  ASSERT_EQ(dap::read_attach_args(*attach, attached), std::nullopt);
  EXPECT_EQ(attached.job, "123456/JDOE/X");
  EXPECT_EQ(attached.programs, std::vector<std::string>{"A/B"});
}

TEST(LaunchArgs, RefusalsOfTheReader) {
  struct Case {
    bool attach;
    std::string json;
    const char* message;
  };
  const std::string orvex = kOrvex;
  // Faults inside `orvex` come out with the same text as from read_credentials, so a wrong
  // password is not quoted here either. Since `orvex` is required and stands last, a short launch
  // array is refused by its length.
  const Case cases[] = {
      {false, R"({"program":"L/P"})", "missing field `orvex`"},
      {false, R"({"program":"L/P","program":"L/Q","orvex":)" + orvex + "}", "duplicate field `program`"},
      {false, R"({"recompileOffer":"yes","orvex":)" + orvex + "}", "invalid type: string \"yes\", expected a boolean"},
      {false, R"({"programs":"L/P","orvex":)" + orvex + "}", "invalid type: string \"L/P\", expected a sequence"},
      {false, R"({"programs":[1],"orvex":)" + orvex + "}", "invalid type: integer `1`, expected a string"},
      {false, R"({"orvex":{"host":"h","user":"u","password":7}})", "invalid type: integer, expected a string"},
      {false, R"(["call","L/P"])", "invalid length 2, expected struct LaunchArgs with 7 elements"},
      {false, R"(["call","L/P",[],null,false,null,)" + orvex + ",1]", "invalid length 8, expected fewer elements in array"},
      {true, R"({"orvex":)" + orvex + "}", "missing field `job`"},
      {true, R"(["123456/J/X"])", "invalid length 1, expected struct AttachArgs with 3 elements"},
      {true, R"("123456/J/X")", "invalid type: string \"123456/J/X\", expected struct AttachArgs"},
  };
  for (const auto& c : cases) {
    auto value = json::parse(c.json);
    ASSERT_TRUE(value) << c.json;
    // Both readers report in the same form, so one check below serves launch and attach.
    std::optional<json::DecodeError> fault;
    if (c.attach) {
      dap::AttachArgs args;
      fault = dap::read_attach_args(*value, args);
    } else {
      dap::LaunchArgs args;
      fault = dap::read_launch_args(*value, args);
    }
    ASSERT_TRUE(fault) << c.json;
    EXPECT_EQ(fault->message, c.message) << c.json;
  }
}

} // namespace
