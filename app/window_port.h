#pragma once
// What the window rules need of a platform's loaded window besides its
// controls (app/control_peer.h): everything the rules decide is decided in
// the core; a platform only answers and acts.

#include <vector>

#include "app/control_peer.h"

namespace chatmock {

class WindowPort : public WindowPeer {
 public:
  virtual const WindowDef& Def() const = 0;
  // False once the window is gone: a handler the rules raise may close it.
  virtual bool IsOpen() const = 0;
  // Every control, live or gone, in stored order; the addresses stay valid
  // as long as the window object.
  virtual std::vector<ControlPeer*> StoredControls() = 0;
  // The control that has the keyboard focus; null when none of this window's has.
  virtual ControlPeer* FocusedControl() = 0;
  // A close request, as from the system's close command: the window's
  // query-close handler may refuse it, and the window may be gone after.
  virtual void Close() = 0;

 protected:
  ~WindowPort() = default;
};

}  // namespace chatmock
