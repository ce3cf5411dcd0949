#include "pictures/http/wininet/fetch_worker.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace chatmock::pictures {
namespace {

std::atomic<int>& RunningFetches() {
  static std::atomic<int> running{0};
  return running;
}

// What the waiting thread and the worker share; the last of the two to let go frees it.
struct FetchJob {
  explicit FetchJob(FetchWork work) : work(std::move(work)) {}

  FetchWork work;
  std::atomic<bool> abandoned{false};
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  Body body;
};

void Work(const std::shared_ptr<FetchJob>& job) {
  Body body;
  try {
    body = job->work(job->abandoned);
  } catch (...) {
    body.reset();
  }
  {
    const std::lock_guard lock(job->mutex);
    job->body = std::move(body);
    job->done = true;
  }
  job->finished.notify_all();
  --RunningFetches();
}

}  // namespace

Body RunWithDeadline(std::chrono::milliseconds limit, FetchWork work) {
  if (++RunningFetches() > kMaxRunningFetches) {
    --RunningFetches();
    return std::nullopt;
  }
  auto job = std::make_shared<FetchJob>(std::move(work));
  std::thread worker;
  try {
    worker = std::thread(Work, job);
  } catch (...) {
    --RunningFetches();
    return std::nullopt;
  }
  std::unique_lock lock(job->mutex);
  if (!job->finished.wait_for(lock, limit, [&] { return job->done; })) {
    job->abandoned = true;
    worker.detach();
    return std::nullopt;
  }
  lock.unlock();
  // The worker is past its last use of WinINet; its thread ends before the next fetch starts one.
  worker.join();
  return std::move(job->body);
}

}  // namespace chatmock::pictures
