#include "app/qt/snapshot_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include "app/control_ref.h"
#include "app/qt/main_window.h"
#include "app/qt/user_dialogs.h"
#include "app/qt/window_snapshot.h"
#include "pictures/own_picture.h"

namespace chatmock {
namespace {

constexpr char kPngMimeType[] = "image/png";

const QKeyCombination kSaveKeys(Qt::ControlModifier, Qt::Key_S);
const QKeyCombination kCopyKeys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C);

// The entry's text with its keys shown beside it, as menus show shortcuts.
QString EntryText(const char* text, QKeyCombination keys) {
  return QString::fromUtf8(text) + QLatin1Char('\t') + QKeySequence(keys).toString(QKeySequence::NativeText);
}

LocalDateTime LocalNow() {
  const QDateTime now = QDateTime::currentDateTime();
  return {.year = now.date().year(), .month = now.date().month(), .day = now.date().day(),
          .hour = now.time().hour(), .minute = now.time().minute(), .second = now.time().second()};
}

// The user's pictures folder, or the home folder when there is none.
QString SnapshotFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
  return QDir::homePath();
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
         file.commit();
}

}  // namespace

SnapshotCommands::SnapshotCommands(MainWindow& window) : QObject(&window), window_(window) {
  window_.installEventFilter(this);
  if (LiveControl* frame = window_.FindControl(controls::图片框1.control); frame && frame->IsLive()) {
    frame_ = frame->widget;
    frame_->installEventFilter(this);
  }
}

bool SnapshotCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::KeyPress) return OnKeyPress(*event);
  if (watched == frame_ && event->type() == QEvent::MouseButtonRelease) return OnFrameRelease(*event);
  return false;
}

// A key no control took for itself travels up to the window. The command
// runs once the key has been dealt with, since the save dialog waits for the user.
// A held key repeats: only its first press acts.
bool SnapshotCommands::OnKeyPress(const QEvent& event) {
  const auto& key = static_cast<const QKeyEvent&>(event);
  const QKeyCombination keys = key.keyCombination();
  if (keys != kSaveKeys && keys != kCopyKeys) return false;
  if (!key.isAutoRepeat()) {
    QTimer::singleShot(0, this, keys == kSaveKeys ? &SnapshotCommands::SaveSnapshot
                                                  : &SnapshotCommands::CopySnapshot);
  }
  return true;
}

// The release of a right click on the picture itself; a release that a
// control inside it passed on belongs to that control.
bool SnapshotCommands::OnFrameRelease(const QEvent& event) {
  const auto& release = static_cast<const QMouseEvent&>(event);
  const QPoint at = release.position().toPoint();
  if (release.button() != Qt::RightButton || !frame_->rect().contains(at)) return false;
  if (frame_->childAt(at) != nullptr) return false;
  OpenMenu(release.globalPosition().toPoint());
  return true;
}

QMenu* SnapshotCommands::OpenMenu(const QPoint& globalPosition) {
  auto* menu = new QMenu(&window_);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Queued, so that the menu has closed and given the focus back first.
  menu->addAction(EntryText(kSaveSnapshotText, kSaveKeys), this, &SnapshotCommands::SaveSnapshot,
                  Qt::QueuedConnection);
  menu->addAction(EntryText(kCopySnapshotText, kCopyKeys), this, &SnapshotCommands::CopySnapshot,
                  Qt::QueuedConnection);
  menu->popup(globalPosition);
  return menu;
}

void SnapshotCommands::SaveSnapshot() {
  const QImage snapshot = SnapshotOfChatFrame(window_);
  const QString suggested =
      QDir(SnapshotFolder()).filePath(QString::fromStdString(SnapshotFileName(LocalNow())));
  const QString path = CurrentFileDialogs().chooseFileToSave(&window_, suggested);
  if (path.isEmpty()) return;
  if (!WriteWholeFile(path, PngFileBytes(snapshot))) {
    const std::string name = QFileInfo(path).fileName().toStdString();
    ShowProblem(&window_, QString::fromStdString(SnapshotSaveFailedMessage(name)));
  }
}

void SnapshotCommands::CopySnapshot() {
  const QImage snapshot = SnapshotOfChatFrame(window_);
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kPngMimeType), PngFileBytes(snapshot));
  data->setImageData(snapshot);
  QApplication::clipboard()->setMimeData(data);
}

}  // namespace chatmock
