/*
 * Runs a request's work on a detached thread, with the reply guard travelling in a heap job. The
 * job belongs to the spawner until the thread has started and to the thread afterwards. Whichever
 * side destroys it, the guard then answers if the work has not.
 */
#include "code-host/serve/handler_frame.hpp"

#include <atomic>
#include <memory>
#include <pthread.h>

#include "support/thread_name.hpp"

namespace codehost {

ReplyGuard::~ReplyGuard() {
  if (!responder_.spent()) responder_.respond(std::unexpected(rpc::RpcError{rpc::kInternalError, std::string(kEndedWithoutReply), {}}));
}

void finish_worker(ReplyGuard& guard, rpc::HandlerResult outcome) {
  guard.respond(std::move(outcome));
}

namespace {

constexpr std::size_t kWorkerStack = 2 * 1024 * 1024;

// Members are destroyed in reverse order, so work and its captures go before guard gives its
// fallback answer. Keep guard declared ahead of work.
struct Job {
  std::string name;
  ReplyGuard guard;
  std::function<void(ReplyGuard&)> work;
};

void* run_job(void* raw) {
  std::unique_ptr<Job> job(static_cast<Job*>(raw));
  // Linux allows 15 characters and a terminator. A name starting "deploy " leaves eight for the
  // transfer.
  support::name_current_thread(job->name.substr(0, 15));
  try {
    job->work(job->guard);
  } catch (...) {
    // The guard answers below; an internal failure stops only this request.
  }
  return nullptr;
}

std::atomic<bool> fail_starts{false};

} // namespace

void testing::fail_worker_starts(bool fail) { fail_starts.store(fail); }

void spawn_worker(std::string name, ReplyGuard guard, std::function<void(ReplyGuard&)> work) {
  auto job = std::make_unique<Job>(Job{std::move(name), std::move(guard), std::move(work)});
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return; // job, and its guard, go here
  pthread_attr_setstacksize(&attr, kWorkerStack);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  // Ownership is given up only once the thread exists. By then the thread may already have deleted
  // the job, so it must not be touched here.
  if (!fail_starts.load() && pthread_create(&thread, &attr, run_job, job.get()) == 0) (void)job.release();
  pthread_attr_destroy(&attr);
}

} // namespace codehost
