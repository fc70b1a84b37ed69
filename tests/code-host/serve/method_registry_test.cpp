// The registry: every serve name once, in its fixed order, and only built methods registered.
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

TEST(MethodRegistry, RegistersTheBuiltMethodsOnly) {
  auto table = codehost::register_serve_methods(codehost::ServeState::create(nullptr, nullptr));
  std::set<std::string_view> built;
  for (std::string_view name : codehost::serve_method_order())
    if (table.find(name)) built.insert(name);
  EXPECT_EQ(built, (std::set<std::string_view>{"session.connect", "session.changePassword", "session.disconnect",
                                               "session.status", "session.list", "host.version", "host.ping",
                                               "host.shutdown",
                                               "libl.get", "libl.set", "object.libraries", "object.list",
                                               "object.properties", "member.list", "member.read", "member.write",
                                               "member.unlock", "member.create", "member.copy", "member.rename",
                                               "member.delete", "member.changeText", "ifs.list", "ifs.info", "ifs.readText",
                                               "ifs.writeText", "ifs.mkdir", "ifs.delete", "ifs.rename", "ifs.copy",
                                               "ifs.resolve", "ifs.download", "ifs.cancel",
                                               "ifs.upload",
                                               "deploy.member", "deploy.path",
                                               "action.run", "action.cancel", "action.check",
                                               "job.log", "jobs.log", "jobs.list", "jobs.hold", "jobs.release", "jobs.end",
                                               "spool.files", "spool.queues", "spool.hold", "spool.release",
                                               "spool.delete", "spool.move",
                                               "spool.readText", "spool.download", "spool.cancel"}));
  EXPECT_EQ(table.size(), built.size());
}

} // namespace
