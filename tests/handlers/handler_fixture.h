#pragma once
// The fake window loaded for each test, with the program's routines bound
// to the definition's events as the shell binds them, and unbound after.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/control_ref.h"
#include "app/dispatch.h"
#include "app/properties.h"
#include "tests/support/fake_window.h"

namespace chatmock::testing_support {

// Binds every (control, event) pair of the definition to the routine it names.
void BindProgramRoutines();

class HandlerTest : public ::testing::Test {
 protected:
  HandlerTest() { BindProgramRoutines(); }
  ~HandlerTest() override { UnbindAllHandlers(); }

  FakeControl& Control(ControlRef ref) { return window_.Control(ref); }
  // The user types into an edit box, or into a rich edit box at its caret.
  void Type(ControlRef box, std::string_view bytes);
  // The user presses, clicks or double-clicks a control.
  void Raise(ControlRef control, std::int32_t event) { RaiseEvent(control.control, event); }
  // What a text row holds, as the control keeps it.
  std::string Held(ControlRef control, PropertyIndex index) { return Control(control).OwnText(index); }

  FakeWindow window_;
};

}  // namespace chatmock::testing_support
