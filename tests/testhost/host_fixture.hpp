// The TEV test host as the program's modes reach it: a host on loopback with its CA in a PEM
// file (the caFile a client names), a password of its own (so no other text can be mistaken for
// it), and the names of the requests it received.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "testhost/certificates.hpp"
#include "testhost/tev_host.hpp"
#include "tev-client/protocol/request_kind.hpp"

namespace testhost {

inline constexpr const char* kHostPassword = "Pw-7qXz!";

inline TevModel host_model() {
  TevModel model;
  model.passwords = {{"DEVELOPER", kHostPassword}};
  return model;
}

class HostFixture {
public:
  explicit HostFixture(TevModel model = host_model()) : host(std::move(model)) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("orvex-host-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir_);
    ca_file = (dir_ / "ca.pem").generic_string();
    std::ofstream(ca_file) << certificates().ca.pem;
  }
  ~HostFixture() { std::filesystem::remove_all(dir_); }

  // session.connect params for the session "dev" on this host; extra members are appended.
  std::string connect(const std::string& password = kHostPassword, const std::string& extra = "") const {
    std::string params = R"({"name":"dev","host":"127.0.0.1","port":)" + std::to_string(host.port()) +
                         R"(,"user":"developer","tls":{"caFile":")" + ca_file + "\"}";
    if (!password.empty()) params += R"(,"password":")" + password + "\"";
    return params + extra + "}";
  }

  // The names of the requests received so far (Ping left out), in order.
  std::vector<std::string> request_names() const {
    std::vector<std::string> names;
    for (const auto& r : host.requests()) {
      std::string name = "?";
      for (std::size_t k = 0; k < tev::kRequestKindCount; ++k) {
        const auto& info = tev::request_kind_info(static_cast<tev::RequestKind>(k));
        if (info.service == r.frame.service && info.opcode == r.frame.opcode) name = std::string(info.name);
      }
      names.push_back(name);
    }
    return names;
  }

  TevHost host;
  std::string ca_file;

private:
  std::filesystem::path dir_;
};

} // namespace testhost
