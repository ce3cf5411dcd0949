#pragma once
// A record of the events raised for controls, for the suites that check
// which events a platform raises and in what order.

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "app/control_ref.h"

namespace chatmock::testing_support {

struct RaisedEvent {
  std::uint32_t control;  // 0: the window itself
  std::int32_t event;
  bool operator==(const RaisedEvent&) const = default;
  friend void PrintTo(const RaisedEvent& e, std::ostream* os) {
    *os << "(0x" << std::hex << e.control << std::dec << ", " << e.event << ")";
  }
};

// Handlers bound through it append here, in the order the events are
// raised. They refer to the recorder: the suite unbinds all handlers
// (UnbindAllHandlers) before the recorder goes.
class EventRecorder {
 public:
  // Binds (control, event) to a handler that records the event and answers
  // with the given result.
  void Watch(std::uint32_t control, std::int32_t event, std::optional<bool> answer = std::nullopt);
  void Watch(ControlRef control, std::int32_t event, std::optional<bool> answer = std::nullopt) {
    Watch(control.control, event, answer);
  }
  int Count(std::uint32_t control, std::int32_t event) const;
  int Count(ControlRef control, std::int32_t event) const { return Count(control.control, event); }
  const std::vector<RaisedEvent>& Events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<RaisedEvent> events_;
};

}  // namespace chatmock::testing_support
