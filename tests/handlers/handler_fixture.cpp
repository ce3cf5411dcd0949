/*
 * Binds the program's routines for handler tests and simulates typing. Rich edit boxes take the
 * text at their caret; other boxes have their text property replaced.
 */
#include "tests/handlers/handler_fixture.h"

#include "app/program/program.h"

namespace chatmock::testing_support {

void BindProgramRoutines() { BindDefinitionHandlers(ProgramRoutines()); }

void HandlerTest::Type(ControlRef box, std::string_view bytes) {
  FakeControl& control = Control(box);
  if (FakeRichEdit* richEdit = control.RichEdit()) {
    richEdit->Type(bytes);
  } else {
    // The whole text is replaced, not appended to.
    control.SetOwn(props::edit_box::kText, RawValue{0, std::string(bytes)});
  }
}

}  // namespace chatmock::testing_support
