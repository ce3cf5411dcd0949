// Broken preconditions end the process with status 255 after saying what
// failed, and the exit routine never runs on that path.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/definition.h"
#include "app/dispatch.h"
#include "app/properties.h"
#include "app/qt/shell.h"
#include "app/values.h"
#include "tests/widget/window_fixture.h"

namespace chatmock::testing_support {
namespace {

constexpr int kExitRoutineStatus = 3;
constexpr ControlRef kNoSuchControl{kMainWindowId, 0x16019999};
constexpr ControlRef kWindowNotLoaded{0x52010099, controls::编辑框2.control};

// More than any address space holds: malloc refuses it at once.
constexpr std::size_t kHugeSize = std::size_t{1} << 50;

// Were the exit routine called, the status would say so instead of 255.
void ExitRoutineThatMustNotRun() {
  std::fputs("the exit routine ran\n", stderr);
  std::_Exit(kExitRoutineStatus);
}

QWidget& LiveWidget(ControlRef ref) { return *FindLoadedWindow(kMainWindowId)->FindControl(ref.control)->widget; }

// Clicks 按钮1 after binding its clicked event to the given handler body, so
// that the handler runs inside Qt's delivery of the mouse release.
template <void (*Body)()>
void ClickFetchButtonRunning() {
  BindHandler(controls::按钮1.control, events::kClicked, []() -> std::optional<bool> {
    Body();
    return std::nullopt;
  });
  QTest::mouseClick(&LiveWidget(controls::按钮1), Qt::LeftButton);
}

void CopyHugeString() {
  const std::string piece = "x";
  std::string huge(kHugeSize, piece[0]);  // asks operator new for kHugeSize + 1 bytes
  std::fputs(huge.c_str(), stderr);
}

void CopyHugeByteArray() {
  QByteArray huge(static_cast<qsizetype>(kHugeSize), Qt::Uninitialized);  // Qt allocates with malloc
  std::fputs(huge.constData(), stderr);
}

// Our code reached from Qt, but not through a handler: a filter of the
// window's events that allocates.
class HugeCopyOnEvent : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::User) CopyHugeString();
    return false;
  }
};

// The program's event loop has no catch above it, so whatever leaves the
// delivery ends in std::terminate; a noexcept frame stands in for that loop
// here, above the catch that the test framework would add.
void DeliverWithNothingAbove(QObject& receiver, QEvent& event) noexcept {
  QCoreApplication::sendEvent(&receiver, &event);
}

void OutOfMemoryEscapingEventDelivery() {
  HugeCopyOnEvent filter;
  QWidget& window = *LiveWidget(controls::按钮1).window();
  window.installEventFilter(&filter);
  QEvent event(QEvent::User);
  DeliverWithNothingAbove(window, event);
}

// Under AddressSanitizer a refused allocation is a report and a stop unless
// the allocator may return null as malloc does. Death test children start
// afresh from the environment, so they see this while it lives.
class ChildAllocatorMayReturnNull {
 public:
  ChildAllocatorMayReturnNull() {
    const char* options = std::getenv(kVariable);
    if (options != nullptr) saved_ = options;
    const std::string widened = saved_.value_or("") + ":allocator_may_return_null=1";
    setenv(kVariable, widened.c_str(), 1);
  }
  ~ChildAllocatorMayReturnNull() {
    if (saved_) {
      setenv(kVariable, saved_->c_str(), 1);
    } else {
      unsetenv(kVariable);
    }
  }
  ChildAllocatorMayReturnNull(const ChildAllocatorMayReturnNull&) = delete;
  ChildAllocatorMayReturnNull& operator=(const ChildAllocatorMayReturnNull&) = delete;

 private:
  static constexpr const char* kVariable = "ASAN_OPTIONS";
  std::optional<std::string> saved_;
};

// The program ends with -1; a POSIX parent sees its low byte.
constexpr int kPosixFatalStatus = 255;

struct FatalCase {
  const char* label;
  void (*breach)();
  const char* message;  // a regular expression
  friend void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.label; }
};

class FatalErrorTest : public WindowTest, public testing::WithParamInterface<FatalCase> {};

TEST_P(FatalErrorTest, SaysWhatFailedAndEndsWith255) {
  const ChildAllocatorMayReturnNull allocatorOptions;
  // Set in the child only: the parent's own run ends normally.
  EXPECT_EXIT(
      {
        SetExitRoutine(&ExitRoutineThatMustNotRun);
        GetParam().breach();
      },
      testing::ExitedWithCode(kPosixFatalStatus), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Breaches, FatalErrorTest,
    testing::Values(
        FatalCase{"property_the_kind_lacks", [] { ReadProperty(controls::编辑框2, 9, kWholeValue); },
                  "the control kind 编辑框 has no property 9 that can be accessed"},
        FatalCase{"property_past_the_list", [] { ReadProperty(controls::单选框1, 19, kWholeValue); },
                  "the control kind 单选框 has no property 19 that can be accessed"},
        FatalCase{"huge_property_written", [] { WriteProperty(controls::图片框3, INT32_MAX, kWholeValue, 0); },
                  "the control kind 图片框 has no property 2147483647 that can be accessed"},
        FatalCase{"negative_property", [] { ReadProperty(controls::编辑框2, -1, kWholeValue); },
                  "there is no property -1"},
        FatalCase{"control_that_does_not_exist", [] { ReadProperty(kNoSuchControl, 8, kWholeValue); },
                  "the window 0x52010001 has no control 0x16019999"},
        FatalCase{"common_property_of_no_control", [] { WriteProperty(kNoSuchControl, 0, kWholeValue, 1); },
                  "the window 0x52010001 has no control 0x16019999"},
        FatalCase{"window_not_loaded", [] { ReadProperty(kWindowNotLoaded, 0, kWholeValue); },
                  "the window of the control is not loaded \\(window 0x52010099\\)"},
        FatalCase{"focus_on_no_control", [] { FocusControl(kNoSuchControl); },
                  "the window or control does not exist or is not loaded \\(0x52010001, 0x16019999\\)"},
        FatalCase{"load_of_an_unknown_window", [] { LoadWindow(0x52010099); },
                  "the window 0x52010099 is not in the definition"},
        FatalCase{"text_given_for_a_number", [] { WriteProperty(controls::编辑框2, common::kLeft, kWholeValue, "1"); },
                  "the value given for left of 编辑框2 is of another kind"},
        FatalCase{"number_given_for_a_text", [] { WriteProperty(controls::编辑框2, 8, kWholeValue, 1); },
                  "the value given for text of 编辑框2 is of another kind"},
        FatalCase{"number_read_as_text", [] { ReadProperty(controls::编辑框2, 0, kWholeValue).TakeText(); },
                  "a value that is not a text was read as one"},
        FatalCase{"text_read_as_number", [] { ReadProperty(controls::编辑框2, 4, kWholeValue).Number(); },
                  "a text or byte value was read as a number"},
        FatalCase{"allocation_failure", [] { ReportAllocationFailure(123456789); },
                  "could not allocate 123456789 bytes"},
        FatalCase{"string_copy_in_a_handler", &ClickFetchButtonRunning<&CopyHugeString>,
                  "could not allocate 1125899906842625 bytes"},
        FatalCase{"byte_array_in_a_handler", &ClickFetchButtonRunning<&CopyHugeByteArray>,
                  "fatal error: could not allocate memory"},
        FatalCase{"out_of_memory_escaping_event_delivery", &OutOfMemoryEscapingEventDelivery,
                  "could not allocate 1125899906842625 bytes"}),
    [](const testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.label); });

void ThrowSomethingElse() { throw std::runtime_error("not a failed allocation"); }

class UncaughtExceptionTest : public WindowTest {};

// Only running out of memory is turned into the fatal report: any other
// exception that nothing catches still stops the process as before.
TEST_F(UncaughtExceptionTest, OtherThanOutOfMemoryStillAborts) {
  EXPECT_EXIT([]() noexcept { ThrowSomethingElse(); }(), testing::KilledBySignal(SIGABRT),
              "not a failed allocation");
}

}  // namespace
}  // namespace chatmock::testing_support
