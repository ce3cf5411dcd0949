#pragma once
// A control of the fake window: what the platform's control would hold for
// property access, kept as plain values. It starts from its stored
// definition; texts stay as the definition spells them (UTF-8), since only
// the platforms convert to the code page.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/control_peer.h"
#include "app/control_ref.h"
#include "tests/support/fake_rich_edit.h"

namespace chatmock::testing_support {

class FakeWindow;

class FakeControl final : public ControlPeer {
 public:
  FakeControl(const ControlDef& stored, FakeWindow& window);

  bool IsLive() const override { return live_; }
  ControlPlace Place() const override { return place_; }
  void SetPlace(const ControlPlace& place) override { place_ = place; }
  void SetShown(bool shown) override;
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool HasFocus() const override;
  void TakeFocus(FocusCause cause) override;
  bool IsShown() const override { return shown_; }
  bool IsEnabled() const override { return enabled_; }
  std::string Caption() const override { return caption_; }
  bool IsDefaultButton() const override { return defaultButton_; }
  RawValue ReadOwn(PropertyIndex index) const override;
  void WriteOwn(PropertyIndex index, const RawInput& value) override;
  KindCommands* Commands() override { return richEdit_.get(); }

  // What a test looks at.
  bool Shown() const { return shown_; }
  bool Enabled() const { return enabled_; }
  RawValue Own(PropertyIndex index) const;
  std::string OwnText(PropertyIndex index) const { return Own(index).bytes; }
  FocusCause LastFocusCause() const { return lastFocusCause_; }
  // Null unless the control is a rich edit box.
  FakeRichEdit* RichEdit() { return richEdit_.get(); }

  // What the user or the platform does: typing, checking, a platform that
  // reports a value of its own.
  void SetOwn(PropertyIndex index, RawValue value);
  // The platform's control is gone; the peer stays.
  void Destroy() { live_ = false; }
  // The caption the control shows (at first its stored text), and whether
  // it is a push button of the default type.
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  void SetDefaultButton(bool isDefault) { defaultButton_ = isDefault; }

 private:
  std::string NameOf(PropertyIndex index) const;

  FakeWindow& window_;
  bool live_ = true;
  bool shown_;
  bool enabled_ = true;
  ControlPlace place_;
  std::string caption_;
  bool defaultButton_ = false;
  FocusCause lastFocusCause_ = FocusCause::Program;
  std::map<PropertyIndex, RawValue> own_;
  std::unique_ptr<FakeRichEdit> richEdit_;
};

}  // namespace chatmock::testing_support
