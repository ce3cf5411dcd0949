#pragma once
// A picture box that takes the user's own picture: a right click opens the
// menu "选择图片…" / "清除图片", and a picture file dropped on the box is
// taken as if it had been chosen.

#include <QObject>
#include <QString>

#include "app/control_ref.h"

class QMenu;
class QMimeData;
class QWidget;

namespace chatmock {

class MainWindow;

class OwnPictureMenu : public QObject {
  Q_OBJECT
 public:
  // Lives as long as the box's widget; `owner` owns the menu and any message.
  OwnPictureMenu(ControlRef box, QWidget& boxWidget, QWidget& owner);

  // A file that is a picture goes into the box; any other gets a message
  // naming it and the box keeps what it showed.
  void TakeFile(const QString& path);
  // The menu at a point of the screen; it deletes itself on closing.
  QMenu* OpenMenu(const QPoint& globalPosition);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool OnRelease(const QEvent& event);

  ControlRef box_;
  QWidget& boxWidget_;
  QWidget& owner_;
};

// The first local file among dropped data; empty when there is none.
QString DroppedLocalFile(const QMimeData& data);

// Menus for every picture box of the window that takes an own picture.
void AttachOwnPictureMenus(MainWindow& window);

}  // namespace chatmock
