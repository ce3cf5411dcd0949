#include "pictures/win32/animation_worker.h"

#include <utility>

namespace chatmock {

AnimationWorker::AnimationWorker(Step step, std::chrono::steady_clock::time_point firstStepStart,
                                 int firstDelayMs)
    : step_(std::move(step)), thread_(&AnimationWorker::Run, this, firstStepStart, firstDelayMs) {}

AnimationWorker::~AnimationWorker() {
  {
    const std::lock_guard<std::mutex> lock(stopLock_);
    stopping_ = true;
  }
  stopAsked_.notify_all();
  thread_.join();
}

bool AnimationWorker::SleepUntil(std::chrono::steady_clock::time_point until) {
  std::unique_lock<std::mutex> lock(stopLock_);
  return !stopAsked_.wait_until(lock, until, [this] { return stopping_; });
}

// Each image's delay counts from the start of its own step, so the time a
// step takes to draw does not add up over the images.
void AnimationWorker::Run(std::chrono::steady_clock::time_point stepStart, int delayMs) {
  while (SleepUntil(stepStart + std::chrono::milliseconds(delayMs))) {
    stepStart = std::chrono::steady_clock::now();
    delayMs = step_();
  }
}

}  // namespace chatmock
