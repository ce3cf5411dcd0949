/*
 * Holds the Qt shell's process-wide state in one function-local static and drives a run through
 * it. InitShell installs the fatal and allocation-failure paths, makes a QApplication when none
 * exists and binds the handlers. LoadWindow builds the main window, records it in the loaded list
 * and installs one application-wide input filter. RunEventLoop enters Qt's loop, and FinishRun
 * takes all of this down again. A window leaves the list through ForgetWindow when it is
 * destroyed, and the loop is told to exit once the list is empty after the loop has started.
 */
#include "app/qt/shell.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "app/definition.h"
#include "app/dispatch.h"
#include "app/qt/look.h"
#include "app/qt/main_window.h"
#include "app/out_of_memory.h"
#include "app/qt/preprocess.h"
#include "app/routines.h"
#include "app/values.h"

namespace chatmock {
namespace {

// The loaded windows are held through QPointer, so an entry reads as null once its window is gone;
// application stays empty when a host already made one.
struct ShellState {
  ExitRoutine exitRoutine = nullptr;
  bool loopStarted = false;
  std::vector<QPointer<MainWindow>> loadedWindows;
  std::unique_ptr<QApplication> application;  // when the shell made it
  std::unique_ptr<InputPreprocessor> preprocessor;
};

// Created on first use and shared by every function here.
ShellState& Shell() {
  static ShellState state;
  return state;
}

// The critical box is modal, so the fatal path waits for the user before the process ends.
void PresentInMessageBox(std::string_view what) {
  const QString text = QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size()));
  // A box only on the GUI thread; anywhere else the message goes to stderr.
  if (QCoreApplication::instance() == nullptr ||
      QThread::currentThread() != QCoreApplication::instance()->thread()) {
    std::fprintf(stderr, "chatmock: %s\n", text.toUtf8().constData());
    return;
  }
  QMessageBox::critical(nullptr, QStringLiteral("chatmock"), text, QMessageBox::Ok);
}

// Installed as the heap's failure handler; a bad_alloc while formatting the size is swallowed,
// leaving the static text in place.
[[noreturn]] void FailAllocation(std::optional<std::size_t> bytes) {
  // Static text, so the message exists even when there is no memory left
  // to put the size into it.
  QString what = QStringLiteral("could not allocate memory");
  if (bytes) {
    try {
      what = QStringLiteral("could not allocate %1 bytes").arg(*bytes);
    } catch (const std::bad_alloc&) {
    }
  }
  FatalError(what);
}

// QApplication keeps using argc and argv for its whole life, hence the statics; an application
// made by someone else is reused and never owned.
void EnsureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "chatmock";
  static char* argv[] = {name, nullptr};
  Shell().application = std::make_unique<QApplication>(argc, argv);
}


// Runs from the window's destroyed callback; it also sweeps out entries already nulled. Before the
// loop starts, RunEventLoop's own empty check ends the run instead.
void ForgetWindow(const MainWindow* window) {
  auto& windows = Shell().loadedWindows;
  windows.erase(std::remove_if(windows.begin(), windows.end(),
                               [window](const QPointer<MainWindow>& w) {
                                 return w.isNull() || w.data() == window;
                               }),
                windows.end());
  RemoveLoadedWindow(*window);
  if (windows.empty() && Shell().loopStarted) QCoreApplication::exit(0);
}

}  // namespace

// The fatal box and the failure handler come first so that failures in the later steps are
// reported. The shell decides the exit itself, so Qt must not quit on the last close. Unbinding
// first lets a second call start clean.
void InitShell(std::span<const BoundRoutine> routines) {
  SetFatalBox(&PresentInMessageBox);
  SetAllocationFailureHandler(&FailAllocation);
  ReportUncaughtOutOfMemory();
  EnsureApplication();
  QApplication::setQuitOnLastWindowClosed(false);
  InstallFontSubstitutions();
  QApplication::setFont(DefaultGuiFont());
  UnbindAllHandlers();
  BindDefinitionHandlers(routines);
}

void SetExitRoutine(ExitRoutine routine) { Shell().exitRoutine = routine; }

// Only the main window's id is accepted; any other is shown as eight hex digits, so 42 reads
// 0x0000002a. The filter is installed on the first load only. When the start events refuse, the
// window stays loaded but is neither focused nor shown.
void LoadWindow(std::uint32_t windowId) {
  if (windowId != MainWindowDef().id) {
    FatalError(QStringLiteral("the window 0x%1 is not in the definition").arg(windowId, 8, 16, QChar('0')));
  }
  auto* window = new MainWindow(MainWindowDef());  // deletes itself on close
  window->PlaceCentred();
  window->CreateControls(MainWindowControls());
  // Naming the format spares Qt probing its other image plug-ins at start-up.
  window->setWindowIcon(QIcon(QPixmap::fromImage(QImage::fromData(
      ProgramIconBytes().data(), static_cast<int>(ProgramIconBytes().size()), "PNG"))));
  Shell().loadedWindows.push_back(window);
  AddLoadedWindow(*window);
  window->SetDestroyedCallback(&ForgetWindow);
  if (!Shell().preprocessor) {
    Shell().preprocessor = std::make_unique<InputPreprocessor>();
    qApp->installEventFilter(Shell().preprocessor.get());
  }

  if (!RaiseStartEvents(*window)) return;
  FocusFirstInTabOrder(*window);
  window->show();
  window->activateWindow();
}

// The flag is set before the check, so from here on a last destroyed window exits the loop; with
// no window left the call returns at once.
void RunEventLoop() {
  Shell().loopStarted = true;
  if (Shell().loadedWindows.empty()) return;
  QApplication::exec();
}

int FinishRun(int code) {
  ShellState& shell = Shell();
  // This iterates over a copy because each delete runs ForgetWindow, which erases from the list; a
  // nulled entry deletes nullptr, which does nothing.
  for (const QPointer<MainWindow>& window : std::vector(shell.loadedWindows)) delete window.data();
  shell.loadedWindows.clear();
  // The routine is cleared before it is called, so it runs at most once.
  if (const ExitRoutine routine = shell.exitRoutine) {
    shell.exitRoutine = nullptr;
    routine();
  }
  if (shell.preprocessor) qApp->removeEventFilter(shell.preprocessor.get());
  shell.preprocessor.reset();
  UnbindAllHandlers();
  shell.loopStarted = false;
  shell.application.reset();
  return code;
}

// Destroyed entries are skipped; nullptr when no loaded window has the id.
MainWindow* FindLoadedWindow(std::uint32_t windowId) {
  for (const QPointer<MainWindow>& window : Shell().loadedWindows) {
    if (window && window->Id() == windowId) return window.data();
  }
  return nullptr;
}

// Qt's text goes to the byte-string fatal path as UTF-8.
void FatalError(const QString& what) {
  const QByteArray utf8 = what.toUtf8();
  FatalError(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace chatmock
