#include "pictures/qt/own_picture_menu.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <iterator>

#include "app/qt/main_window.h"
#include "app/qt/user_dialogs.h"
#include "pictures/own_picture.h"

namespace chatmock {
namespace {

QString PictureNameFilter() { return QString::fromStdString(FilterLabel(kOwnPictureFilter, kQtPatternSeparator)); }

bool OffersLocalFile(const QMimeData* data) { return data != nullptr && !DroppedLocalFile(*data).isEmpty(); }

}  // namespace

QString DroppedLocalFile(const QMimeData& data) {
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

OwnPictureMenu::OwnPictureMenu(ControlRef box, QWidget& boxWidget, QWidget& owner)
    : QObject(&boxWidget), box_(box), boxWidget_(boxWidget), owner_(owner) {
  boxWidget_.setAcceptDrops(true);
  boxWidget_.installEventFilter(this);
}

bool OwnPictureMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &boxWidget_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonRelease: return OnRelease(*event);
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto& drag = *static_cast<QDropEvent*>(event);
      if (!OffersLocalFile(drag.mimeData())) return false;
      drag.acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto& drop = *static_cast<QDropEvent*>(event);
      if (!OffersLocalFile(drop.mimeData())) return false;
      drop.acceptProposedAction();
      TakeFile(DroppedLocalFile(*drop.mimeData()));
      return true;
    }
    default: return false;
  }
}

// The menu opens when the right button comes up, so that both the press and
// the release have raised their events for the box first.
bool OwnPictureMenu::OnRelease(const QEvent& event) {
  const auto& release = static_cast<const QMouseEvent&>(event);
  if (release.button() != Qt::RightButton || !boxWidget_.rect().contains(release.position().toPoint())) {
    return false;
  }
  OpenMenu(release.globalPosition().toPoint());
  return true;
}

QMenu* OwnPictureMenu::OpenMenu(const QPoint& globalPosition) {
  auto* menu = new QMenu(&owner_);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Queued, so that the menu has closed before the dialog opens.
  menu->addAction(QString::fromUtf8(kChooseOwnPictureText), this, &OwnPictureMenu::ChoosePicture,
                  Qt::QueuedConnection);
  menu->addAction(QString::fromUtf8(kClearOwnPictureText), this, &OwnPictureMenu::ClearPicture,
                  Qt::QueuedConnection);
  menu->popup(globalPosition);
  return menu;
}

void OwnPictureMenu::ChoosePicture() {
  const QString path = CurrentFileDialogs().chooseFileToOpen(&owner_, PictureNameFilter());
  if (!path.isEmpty()) TakeFile(path);
}

void OwnPictureMenu::ClearPicture() { ClearOwnPicture(box_); }

void OwnPictureMenu::TakeFile(const QString& path) {
  const std::string name = QFileInfo(path).fileName().toStdString();
  NamedFileSource source(QFile::encodeName(path).toStdString());
  const OwnPictureOutcome outcome = ReadOwnPicture(name, source);
  if (!outcome.Accepted()) {
    ShowProblem(&owner_, QString::fromStdString(outcome.message));
    return;
  }
  WriteOwnPicture(box_, outcome.bytes);
}

void AttachOwnPictureMenus(MainWindow& window) {
  for (LiveControl& control : window.Controls()) {
    const ControlRef ref{window.Id(), control.def->id};
    if (control.IsLive() && TakesOwnPicture(ref)) new OwnPictureMenu(ref, *control.widget, window);
  }
}

}  // namespace chatmock
