// What the SQL tests share: the TEV test host with its SQL area, a signed-on host client, and
// the frames of one request kind.
#pragma once

#include <memory>

#include "testhost/sql_area.hpp"
#include "tev-client/session/host_client.hpp"
#include "tev-client/tev_fixture.hpp"

namespace tevtest {

// Lets a test run SQL requests against an in-process host and look at what reached it. SqlHost
// puts a SqlArea on a TevHost and keeps both, and signed_on_client connects to that host.
// Afterwards frames_of picks one kind of request out of the recorded frames, matching service and
// opcode together.
inline std::vector<testhost::ReceivedFrame> frames_of(const std::vector<testhost::ReceivedFrame>& frames,
                                                      tev::RequestKind kind) {
  const auto& info = tev::request_kind_info(kind);
  std::vector<testhost::ReceivedFrame> out;
  for (const auto& r : frames)
    if (r.frame.kind == tev::FrameKind::Request && r.frame.service == info.service && r.frame.opcode == info.opcode)
      out.push_back(r);
  return out;
}

inline testhost::Bytes payload_bytes(const testhost::ReceivedFrame& r) {
  return testhost::Bytes(r.frame.payload.bytes().begin(), r.frame.payload.bytes().end());
}

template <class T> testhost::Bytes wire_bytes(const T& value) {
  auto secret = ipc::encode_record(value);
  return testhost::Bytes(secret.bytes().begin(), secret.bytes().end());
}

struct SqlHost {
  explicit SqlHost(testhost::TevModel model = {}, testhost::SqlModel sql = testhost::SqlModel::demo())
      : host(std::move(model)),
        area(std::make_shared<testhost::SqlArea>(std::move(sql), [this](const tev::SessionToken& token) {
          // Runs when the area asks for a token's user; it captures this, so a SqlHost must stay
          // at the address where it was built.
          return host.session_user(token);
        })) {
    host.add_area(area);
  }
  testhost::TevHost host;
  std::shared_ptr<testhost::SqlArea> area;
};

// A host client signed on as DEVELOPER.
inline std::unique_ptr<tev::HostClient> signed_on_client(const testhost::TevHost& host,
                                                         tev::HostSettings settings = {}) {
  // An empty host name counts as unset, and then the whole object is replaced: other fields a
  // caller changed are lost unless connect.host is filled too.
  if (settings.connect.host.empty()) settings = host_settings(host);
  auto client = std::make_unique<tev::HostClient>(std::move(settings));
  auto user = client->sign_on("DEVELOPER", "secret");
  if (!user) ADD_FAILURE() << user.error().text();
  return client;
}

} // namespace tevtest
