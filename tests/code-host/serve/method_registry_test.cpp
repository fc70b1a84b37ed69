// The registry: every serve name once, in its fixed order, and every one of them registered.
#include <gtest/gtest.h>

#include <set>

#include "code-host/serve/method_registry.hpp"

namespace {

TEST(MethodRegistry, FixedOrderOfAllNames) {
  auto order = codehost::serve_method_order();
  ASSERT_EQ(order.size(), 78u);
  EXPECT_EQ(std::set<std::string_view>(order.begin(), order.end()).size(), 78u);
  EXPECT_EQ(order.front(), "session.connect");
  EXPECT_EQ(order[30], "ifs.resolve");
  EXPECT_EQ(order[31], "deploy.member");
  EXPECT_EQ(order[53], "spool.awaitFile");
  EXPECT_EQ(order[54], "messages.list");
  EXPECT_EQ(order[61], "sql.options.get");
  EXPECT_EQ(order[74], "sql.cancel");
  EXPECT_EQ(order.back(), "host.shutdown");
}

TEST(MethodRegistry, RegistersEveryMethodOfTheOrder) {
  auto table = codehost::register_serve_methods(codehost::ServeState::create(nullptr, nullptr));
  for (std::string_view name : codehost::serve_method_order()) EXPECT_TRUE(table.find(name)) << name;
  EXPECT_EQ(table.size(), codehost::serve_method_order().size());
}

} // namespace
