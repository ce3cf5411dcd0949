#pragma once
// A thread that runs one step of an animation after another, each step
// saying how long it stays. It sleeps between steps and wakes at once when
// asked to stop; destroying it stops it and waits until the thread is gone.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace chatmock {

class AnimationWorker {
 public:
  // Draws the next image and returns how long it stays, in milliseconds.
  using Step = std::function<int()>;

  // The first step runs `firstDelayMs` after `firstStepStart`.
  AnimationWorker(Step step, std::chrono::steady_clock::time_point firstStepStart, int firstDelayMs);
  ~AnimationWorker();
  AnimationWorker(const AnimationWorker&) = delete;
  AnimationWorker& operator=(const AnimationWorker&) = delete;

 private:
  void Run(std::chrono::steady_clock::time_point stepStart, int delayMs);
  // False once a stop was asked for before `until`.
  bool SleepUntil(std::chrono::steady_clock::time_point until);

  Step step_;
  std::mutex stopLock_;
  std::condition_variable stopAsked_;
  bool stopping_ = false;
  std::thread thread_;  // started last, once everything it uses is made
};

}  // namespace chatmock
