#pragma once
// What property access and the window rules need of a loaded window and
// its controls, whatever the platform. Each platform's live controls and
// windows implement these and register the windows they load.

#include <cstdint>
#include <string>

#include "app/definition.h"
#include "app/property_table.h"

namespace chatmock {

// A control's place in its parent, in pixels.
struct ControlPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Why a control gets the focus; a platform may show it differently (a focus
// frame after Tab, none after a click).
enum class FocusCause { Program, Tab, Backtab, Activation, Mnemonic };

// The commands a kind offers besides its properties derive from this.
class KindCommands {
 public:
  virtual ~KindCommands() = default;
};

// A control of a loaded window: its stored definition, the common settings
// that live beside the platform's control, and the control itself.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;

  const ControlDef* def = nullptr;
  bool visibleSetting = false;
  bool disabledSetting = false;
  std::int32_t mousePointer = 0;
  std::string tag;  // code page bytes

  // False once the platform's control is gone.
  virtual bool IsLive() const = 0;
  virtual ControlPlace Place() const = 0;
  virtual void SetPlace(const ControlPlace& place) = 0;
  virtual void SetShown(bool shown) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool HasFocus() const = 0;
  // The control that loses the focus runs its lost-focus handler inside this call.
  virtual void TakeFocus(FocusCause cause) = 0;

  // The rest is only called while live.
  // Whether the control and every parent up to the window are set to show,
  // whether or not the window is on screen, and are enabled.
  virtual bool IsShown() const = 0;
  virtual bool IsEnabled() const = 0;
  // The caption the control shows now, in a multi-byte form where the
  // ampersand is never part of a longer character; empty for kinds without one.
  virtual std::string Caption() const = 0;
  // A push button of the default type: Enter clicks it.
  virtual bool IsDefaultButton() const = 0;
  // The kind's own rows (index 8 and up), in raw form.
  virtual RawValue ReadOwn(PropertyIndex index) const = 0;
  virtual void WriteOwn(PropertyIndex index, const RawInput& value) = 0;
  // Null when the kind offers no commands.
  virtual KindCommands* Commands() = 0;
};

class WindowPeer {
 public:
  virtual std::uint32_t Id() const = 0;
  // Null when the window has no such control.
  virtual ControlPeer* FindPeer(std::uint32_t control) = 0;

 protected:
  ~WindowPeer() = default;
};

// The windows loaded now; the platform's shell adds and removes them.
void AddLoadedWindow(WindowPeer& window);
void RemoveLoadedWindow(const WindowPeer& window);
WindowPeer* FindWindowPeer(std::uint32_t windowId);

}  // namespace chatmock
