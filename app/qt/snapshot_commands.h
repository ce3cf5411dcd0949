#pragma once
// Saving and copying the finished mock-up: the menu of a right click on the
// chat-frame picture where no other control lies, and the commands' keys
// anywhere in the window (app/commands.h).

#include <QObject>

#include "app/commands.h"

class QMenu;

namespace chatmock {

class MainWindow;

class SnapshotCommands : public QObject {
  Q_OBJECT
 public:
  // Lives as long as the window; the window must hold its controls already.
  explicit SnapshotCommands(MainWindow& window);

  void Run(Command command);
  // Asks for a place and writes the PNG there; a failure is shown, nothing else changes.
  void SaveSnapshot();
  // The PNG on the clipboard, and the image for readers that want pixels.
  void CopySnapshot();
  // The menu of the chat-frame picture at a point of the screen; it deletes itself on closing.
  QMenu* OpenMenu(const QPoint& globalPosition);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool OnFrameRelease(const QEvent& event);

  MainWindow& window_;
  QWidget* frame_ = nullptr;
};

// For the window's pre-processing: true when the key code (with its
// modifier flags) runs one of the window's commands; it runs once the key
// has been dealt with, and not for the repeats of a held key.
bool RunCommandKey(MainWindow& window, int keyCode, bool repeated);

}  // namespace chatmock
