/*
 * Watch binds a handler that appends (control, event) to events_ and returns the fixed answer it
 * was given. Count tallies the matching entries in the order they were recorded.
 */
#include "tests/support/event_recorder.h"

#include <algorithm>

#include "app/dispatch.h"

namespace chatmock::testing_support {

void EventRecorder::Watch(std::uint32_t control, std::int32_t event, std::optional<bool> answer) {
  BindHandler(control, event, [this, control, event, answer]() -> std::optional<bool> {
    events_.push_back({control, event});
    return answer;
  });
}

int EventRecorder::Count(std::uint32_t control, std::int32_t event) const {
  // Matches with the defaulted ==, so repeats of the same event are each counted, and an event
  // never raised gives 0.
  return static_cast<int>(std::count(events_.begin(), events_.end(), RaisedEvent{control, event}));
}

}  // namespace chatmock::testing_support
