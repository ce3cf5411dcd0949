#include "tests/handlers/handler_fixture.h"

#include <algorithm>
#include <span>

#include "app/routines.h"

namespace chatmock::testing_support {

void BindProgramRoutines() {
  const std::span<const BoundRoutine> routines = ProgramRoutines();
  for (const EventBinding& binding : MainWindowBindings()) {
    const auto named = std::find_if(routines.begin(), routines.end(),
                                    [&binding](const BoundRoutine& r) { return r.id == binding.handler; });
    ASSERT_NE(named, routines.end()) << "the definition names a routine the program lacks";
    BindHandler(binding.control, binding.event, named->routine);
  }
}

void HandlerTest::Type(ControlRef box, std::string_view bytes) {
  FakeControl& control = Control(box);
  if (FakeRichEdit* richEdit = control.RichEdit()) {
    richEdit->Type(bytes);
  } else {
    control.SetOwn(props::edit_box::kText, RawValue{0, std::string(bytes)});
  }
}

}  // namespace chatmock::testing_support
