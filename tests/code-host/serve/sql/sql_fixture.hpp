// A serve mode with the session "dev" on the TEV test host and its SQL area, for the option,
// catalogue and export tests: requests started and awaited by id, and the host's requests read
// back by kind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/serve_fixture.hpp"
#include "ipc/wire.hpp"
#include "testhost/host_fixture.hpp"
#include "testhost/sql_area.hpp"

namespace sqltest {

struct SqlFixture {
  explicit SqlFixture(testhost::TevModel model = testhost::host_model())
      : host(std::move(model)),
        area(std::make_shared<testhost::SqlArea>(testhost::SqlModel::demo(), [this](const tev::SessionToken& token) {
          return host.host.session_user(token);
        })),
        serve(codehost::host_client_factory()) {
    host.host.add_area(area);
  }
  testhost::HostFixture host;
  std::shared_ptr<testhost::SqlArea> area;
  servetest::Serve serve;
  long long next_id = 100;

  void connect() { ASSERT_NE(serve.answer("session.connect", host.connect()).find("\"connected\""), std::string::npos); }
  long long start(std::string_view method, const std::string& params) {
    const long long id = ++next_id;
    serve.start(method, params, id);
    return id;
  }
  std::string later(std::string_view method, const std::string& params) { return serve.answer_to(start(method, params)); }
  std::string run(const std::string& sql, const std::string& extra = "") {
    return later("sql.run", R"({"name":"dev","sql":)" + json::write(json::Value(sql)) + extra + "}");
  }
  std::uint64_t run_cursor(const std::string& sql, const std::string& extra = "") {
    auto parsed = json::parse(run(sql, extra));
    const json::Value* cursor = parsed ? parsed->find("cursor") : nullptr;
    EXPECT_TRUE(cursor) << sql;
    return cursor ? cursor->as_u64().value_or(0) : 0;
  }
  std::string fetch(std::uint64_t cursor) {
    return later("sql.fetch", R"({"name":"dev","cursor":)" + std::to_string(cursor) + "}");
  }
  std::size_t count(tev::RequestKind kind) const { return payloads(kind).size(); }
  // The payloads of the requests of this kind that the host received, in order.
  std::vector<std::vector<std::uint8_t>> payloads(tev::RequestKind kind) const {
    const auto& info = tev::request_kind_info(kind);
    std::vector<std::vector<std::uint8_t>> out;
    for (const auto& r : host.host.requests())
      if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
        out.push_back(std::vector<std::uint8_t>(r.frame.payload.bytes().begin(), r.frame.payload.bytes().end()));
    return out;
  }
  template <class T> std::vector<T> requests(tev::RequestKind kind) const {
    std::vector<T> out;
    for (const auto& bytes : payloads(kind)) out.push_back(*ipc::decode_record<T>(bytes));
    return out;
  }
  std::size_t all_requests() const { return host.host.requests().size(); }
};

} // namespace sqltest
