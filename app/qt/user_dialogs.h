#pragma once
// The dialogs the picture commands ask the user through: choosing a file to
// open or a place to save, and the message about a file that cannot be used.
// The two file dialogs sit behind replaceable functions, since they run
// their own event loop until a person answers.

#include <QString>

#include <functional>

class QWidget;

namespace chatmock {

struct FileDialogs {
  // The chosen file; empty when the user cancelled.
  std::function<QString(QWidget* owner, const QString& nameFilter)> chooseFileToOpen;
  std::function<QString(QWidget* owner, const QString& suggestedPath)> chooseFileToSave;
};

// The dialogs in use; the program's own are Qt's file dialogs.
FileDialogs& CurrentFileDialogs();

// A warning box owned by the window, shown without holding up the caller.
void ShowProblem(QWidget* owner, const QString& text);

}  // namespace chatmock
