// An in-process backend for the session layer's handler tests: each operation answers as the
// test set it up and is written to a call log. Its development area is a fake of the same kind
// (fake_development.hpp), and so is its command area (fake_command.hpp); its other area accessors
// are those of a real host client that never connects, so the fake keeps up with the areas other
// work adds.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "code-host/serve/backend_factory.hpp"
#include "code-host/serve/fake_command.hpp"
#include "code-host/serve/fake_development.hpp"
#include "tev-client/session/host_backend.hpp"

namespace servetest {

template <class T> using HostOutcome = std::expected<T, tev::HostError>;

inline tev::HostError host_refusal(tev::Status status, std::string id = "", std::string text = "",
                                   std::string help = "") {
  std::optional<tev::ServerMessage> message;
  if (!id.empty() || !text.empty()) message = tev::ServerMessage{std::move(id), 40, {}, std::move(text), std::move(help)};
  return tev::HostError::StatusFailure{status, std::move(message)};
}

class FakeBackend final : public tev::HostBackend {
public:
  // What the next calls answer; an empty queue answers success.
  std::deque<HostOutcome<std::string>> sign_ons;       // success: the user as given
  std::deque<HostOutcome<std::string>> password_changes;
  std::deque<HostOutcome<bool>> reconnects;            // success: resumed (true)
  std::deque<HostOutcome<void>> sign_offs;
  std::deque<HostOutcome<tev::HostInfo>> system_infos; // success: `info`
  bool alive = false;                                  // after a sign-on: true
  tev::HostInfo info{"FAKEHOST", "Orvex", "V1R2M0", std::nullopt, std::nullopt, 9};
  std::optional<tev::JobInfo> job = tev::JobInfo{ipc::JobId{"QZTEVSRV", "QUSER", "000042"}, ""};

  std::vector<std::string> calls; // "sign_on USER PASSWORD", "reconnect", ...
  FakeDevelopment develop{calls};   // the development() area, logging to `calls`
  FakeCommand commands{calls};      // the command() area, logging to `calls`
  std::function<void()> wake_up;

  FakeBackend() : areas_(tev::make_host_backend(tev::HostSettings{})) {}

  std::expected<std::string, tev::HostError> sign_on(std::string_view user, std::string_view password) override {
    calls.push_back("sign_on " + std::string(user) + " " + std::string(password));
    auto next = pop(sign_ons, HostOutcome<std::string>(std::string(user)));
    if (next) alive = true;
    return next;
  }
  std::expected<std::string, tev::HostError> change_password(std::string_view user, std::string_view old_password,
                                                             std::string_view new_password) override {
    calls.push_back("change_password " + std::string(user) + " " + std::string(old_password) + " " +
                    std::string(new_password));
    auto next = pop(password_changes, HostOutcome<std::string>(std::string(user)));
    if (next) alive = true;
    return next;
  }
  std::expected<tev::HostInfo, tev::HostError> system_info() override {
    calls.push_back("system_info");
    return pop(system_infos, HostOutcome<tev::HostInfo>(info));
  }
  std::expected<std::optional<tev::JobInfo>, tev::HostError> job_info() override {
    calls.push_back("job_info");
    return job;
  }
  std::expected<void, tev::HostError> sign_off() override {
    calls.push_back("sign_off");
    alive = false;
    return pop(sign_offs, HostOutcome<void>());
  }
  std::expected<bool, tev::HostError> reconnect() override {
    calls.push_back("reconnect");
    auto next = pop(reconnects, HostOutcome<bool>(true));
    if (next && *next) alive = true;
    return next;
  }
  bool is_alive() override { return alive; }
  bool dies_in_work = false;

  tev::DevelopmentInterface& development() override { return develop; }
  tev::IfsInterface& ifs() override { return areas_->ifs(); }
  tev::CommandInterface& command() override { return commands; }
  tev::SqlInterface& sql() override { return areas_->sql(); }
  tev::WorkInterface& work() override {
    // The connection breaks as a work request is submitted: the request goes to areas that
    // were never connected, and the backend is dead from then on.
    if (dies_in_work) alive = false;
    return areas_->work();
  }

private:
  template <class T> static T pop(std::deque<T>& queue, T otherwise) {
    if (queue.empty()) return otherwise;
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
  }
  std::unique_ptr<tev::HostBackend> areas_;
};

// Hands out the backends a test prepared, in order; a fresh default one when none is left.
class FakeFactory final : public codehost::BackendFactory {
public:
  std::shared_ptr<tev::HostBackend> make_backend(codehost::BackendRequest request) override {
    std::lock_guard l(lock_);
    requests.push_back(request);
    if (prepared.empty()) prepared.push_back(std::make_shared<FakeBackend>());
    auto next = prepared.front();
    prepared.pop_front();
    next->wake_up = request.wake_up;
    made.push_back(next);
    return next;
  }
  std::deque<std::shared_ptr<FakeBackend>> prepared;
  std::vector<std::shared_ptr<FakeBackend>> made;
  std::vector<codehost::BackendRequest> requests;

private:
  std::mutex lock_;
};

} // namespace servetest
