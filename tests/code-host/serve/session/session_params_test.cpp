// The params of the session methods as the editor may send them.
#include <gtest/gtest.h>

#include "code-host/serve/session/session_params.hpp"

namespace {

using codehost::read_connect_params;

std::string connect_fault(const std::string& text) {
  auto v = json::parse(text);
  EXPECT_TRUE(v) << text;
  auto got = read_connect_params(*v);
  return got ? "" : got.error().message;
}

TEST(ConnectParams, Forms) {
  struct Case {
    std::string params, fault;
  } cases[] = {
      {R"({"name":"d","host":"h","user":"u"})", ""},
      {R"({"name":"d","host":"h","user":"u","port":null,"password":null,"tls":{}})", ""},
      {R"({"name":"d","host":"h","user":"u","tls":[]})", ""},
      {R"({"name":"d","host":"h","user":"u","tls":null})", "invalid type: null, expected struct TlsParams"},
      {R"({"name":"d","host":"h","user":"u","tls":{"verify":"yes"}})", "invalid type: string \"yes\", expected a boolean"},
      {R"({"name":"d","host":"h","user":"u","tls":[true,"f",3]})", "invalid length 3, expected fewer elements in array"},
      {R"({"name":"d","host":"h","user":"u","port":70000})", "invalid value: integer `70000`, expected u16"},
      {R"({"name":"d","host":"h","user":"u","port":1.5})", "invalid type: floating point `1.5`, expected u16"},
      // A password of the wrong type is named by its kind only: its value never reaches a message.
      {R"({"name":"d","host":"h","user":"u","password":5})", "invalid type: integer, expected a string"},
      {R"({"name":"d","host":"h","user":"u","password":["hunter2"]})", "invalid type: sequence, expected a string"},
      {R"({"name":"d","host":"h","user":"u","password":true})", "invalid type: boolean, expected a string"},
      {R"({"name":"d","user":"u"})", "missing field `host`"},
      {R"(["d","h",null,"u"])", ""},
      {R"(["d","h",2320,"u","pw",[null,"/x.pem"]])", ""},
      {R"(["d","h",null])", "invalid length 3, expected struct ConnectParams with 6 elements"},
      {R"(["d","h",null,"u",null,null])", "invalid type: null, expected struct TlsParams"},
      {R"(["d","h",null,"u",null,{},1])", "invalid length 7, expected fewer elements in array"},
  };
  for (const auto& c : cases) EXPECT_EQ(connect_fault(c.params), c.fault) << c.params;
}

TEST(ConnectParams, ValuesAndTheWipedParams) {
  auto v = json::parse(R"({"name":" dev ","host":"h","port":0,"user":"u","password":"","tls":{"verify":true,"caFile":"c"}})");
  auto got = read_connect_params(*v);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->name, " dev ");
  EXPECT_EQ(got->port, 0);
  ASSERT_TRUE(got->password); // an empty text is a password
  EXPECT_TRUE(got->password->empty());
  EXPECT_EQ(got->tls, (codehost::TlsParams{true, "c"}));
  auto w = json::parse(R"({"name":"d","host":"h","user":"u","password":"very-secret-password","port":"x"})");
  EXPECT_FALSE(read_connect_params(*w));
  EXPECT_EQ(json::write(*w).find("very-secret"), std::string::npos); // wiped even when refused
}

TEST(ChangePasswordParams, AllMembersRequired) {
  auto v = json::parse(R"(["d","old"])");
  auto got = codehost::read_change_password_params(*v);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message, "invalid length 2, expected struct ChangePasswordParams with 3 elements");
  auto w = json::parse(R"({"name":"d","newPassword":"n","oldPassword":"o"})");
  auto ok = codehost::read_change_password_params(*w);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->old_password.view(), "o");
  EXPECT_EQ(ok->new_password.view(), "n");
}

} // namespace
