#include "app/qt/command_menu.h"

#include <QMenu>

namespace chatmock {

QMenu* OpenCommandMenu(QWidget& owner, CommandMenu menu, const QPoint& globalPosition,
                       std::function<void(Command)> run) {
  auto* popup = new QMenu(&owner);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  for (const CommandRow& row : CommandsOf(menu)) {
    // Queued: a dialog the command opens comes after the menu has gone.
    popup->addAction(QString::fromStdString(MenuEntryText(row)), &owner,
                     [run, command = row.command] { run(command); }, Qt::QueuedConnection);
  }
  popup->popup(globalPosition);
  return popup;
}

}  // namespace chatmock
