/*
 * Attaches saving and copying of the chat-frame snapshot to the main window. The constructor
 * filters the picture's events, and a right-button release on the picture's own area opens the
 * command menu, whose choice comes back to Run. A command's key reaches Run through RunCommandKey,
 * which finds this object as a direct child of the window and defers the command with a zero
 * timer. Saving asks for a path through AskingOr, so a test's asking can stand in for the dialog,
 * and it writes the file through QSaveFile.
 */
#include "app/qt/snapshot_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include "app/control_ref.h"
#include "app/qt/command_menu.h"
#include "app/qt/main_window.h"
#include "app/qt/user_dialogs.h"
#include "app/qt/window_snapshot.h"
#include "app/snapshot_file.h"

namespace chatmock {
namespace {

constexpr char kPngMimeType[] = "image/png";

// Every field comes from a single clock reading, so the date and the time agree.
LocalDateTime LocalNow() {
  const QDateTime now = QDateTime::currentDateTime();
  return {.year = now.date().year(), .month = now.date().month(), .day = now.date().day(),
          .hour = now.time().hour(), .minute = now.time().minute(), .second = now.time().second()};
}

// The user's pictures folder, or the home folder when there is none.
QString SnapshotFolder() {
  // The location can be empty or name a folder that does not exist; both fall back to home.
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
  return QDir::homePath();
}

// Empty bytes, from a failed encoding, count as failure before anything is opened. A short write
// skips commit, and an uncommitted QSaveFile leaves the target untouched.
bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
         file.commit();
}

}  // namespace

// Parented to the window, so it is deleted with it. With no live picture, frame_ stays null and no
// click opens the menu, but the keys still run.
SnapshotCommands::SnapshotCommands(MainWindow& window) : QObject(&window), window_(window) {
  if (LiveControl* frame = window_.FindControl(controls::图片框1.control); frame && frame->IsLive()) {
    frame_ = frame->widget;
    frame_->installEventFilter(this);
  }
}

// Every other event goes on to its target unchanged.
bool SnapshotCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == frame_ && event->type() == QEvent::MouseButtonRelease) return OnFrameRelease(*event);
  return false;
}

// The release of a right click on the picture itself; a release that a
// control inside it passed on belongs to that control.
bool SnapshotCommands::OnFrameRelease(const QEvent& event) {
  // The rect check drops releases that end outside the picture; returning true consumes the
  // release.
  const auto& release = static_cast<const QMouseEvent&>(event);
  const QPoint at = release.position().toPoint();
  if (release.button() != Qt::RightButton || !frame_->rect().contains(at)) return false;
  if (frame_->childAt(at) != nullptr) return false;
  OpenMenu(release.globalPosition().toPoint());
  return true;
}

QMenu* SnapshotCommands::OpenMenu(const QPoint& globalPosition) {
  return OpenCommandMenu(window_, CommandMenu::ChatFrame, globalPosition, [this](Command command) { Run(command); });
}

// Any other command is ignored.
void SnapshotCommands::Run(Command command) {
  switch (command) {
    case Command::SaveSnapshot: SaveSnapshot(); return;
    case Command::CopySnapshot: CopySnapshot(); return;
    default: return;
  }
}

void SnapshotCommands::SaveSnapshot() {
  const QImage snapshot = SnapshotOfChatFrame(window_);
  QtUserAsking platform(&window_);
  UserAsking& asking = AskingOr(platform);
  const std::optional<std::string> path =
      asking.FileToSave(kSnapshotFilter, NativePath(SnapshotFolder()), SnapshotFileName(LocalNow()));
  // An empty path is treated as a cancel.
  if (!path || path->empty()) return;
  // A null snapshot gives empty PNG bytes, which the write reports as a failure, so the user is
  // told.
  if (!WriteWholeFile(QtPath(*path), PngFileBytes(snapshot))) {
    asking.Tell(SnapshotSaveFailedMessage(asking.ShownName(*path)));
  }
}

void SnapshotCommands::CopySnapshot() {
  const QImage snapshot = SnapshotOfChatFrame(window_);
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kPngMimeType), PngFileBytes(snapshot));
  data->setImageData(snapshot);
  // The clipboard takes ownership of the mime data.
  QApplication::clipboard()->setMimeData(data);
}

// A held key's repeats still return true, so they are consumed without running again. The timer's
// context is commands: if that object is destroyed first, the call is dropped.
bool RunCommandKey(MainWindow& window, int keyCode, bool repeated) {
  const std::optional<Command> command = CommandOfKey(keyCode);
  if (!command) return false;
  auto* commands = window.findChild<SnapshotCommands*>(QString(), Qt::FindDirectChildrenOnly);
  if (commands == nullptr) return false;
  // The save dialog waits for the user: the command runs after the key.
  if (!repeated) QTimer::singleShot(0, commands, [commands, run = *command] { commands->Run(run); });
  return true;
}

}  // namespace chatmock
