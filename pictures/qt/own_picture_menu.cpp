/*
 * Attaches an event filter to each picture box that takes an own picture. A right-button release
 * inside the box opens the own-picture command menu. A drag carrying a local file is accepted and,
 * on drop, passed to TakeOwnPictureFile. Each filter is parented to the box widget, so Qt deletes
 * it with that widget.
 */
#include "pictures/qt/own_picture_menu.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <iterator>

#include "app/qt/command_menu.h"
#include "app/qt/main_window.h"
#include "app/qt/user_dialogs.h"
#include "pictures/own_picture.h"

namespace chatmock {
namespace {

// False for null data or data with no local file, so such drags are left to the widget.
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
  // Returning true consumes the event; anything not handled is passed on unchanged.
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
      // Only the first local file of a multi-file drop is taken.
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
  return OpenCommandMenu(owner_, CommandMenu::OwnPictureBox, globalPosition, [this](Command command) {
    // Each chosen command builds its own Qt asking on owner_, so dialogs and messages are parented
    // there.
    QtUserAsking platform(&owner_);
    UserAsking& asking = AskingOr(platform);
    if (command == Command::ChooseOwnPicture) ChooseOwnPicture(box_, asking);
    if (command == Command::ClearOwnPicture) ClearOwnPicture(box_);
  });
}

void OwnPictureMenu::TakeFile(const QString& path) {
  QtUserAsking platform(&owner_);
  TakeOwnPictureFile(box_, NativePath(path), AskingOr(platform));
}

void AttachOwnPictureMenus(MainWindow& window) {
  for (LiveControl& control : window.Controls()) {
    const ControlRef ref{window.Id(), control.def->id};
    // The raw new is owned through the QObject parent set in the constructor.
    if (control.IsLive() && TakesOwnPicture(ref)) new OwnPictureMenu(ref, *control.widget, window);
  }
}

}  // namespace chatmock
