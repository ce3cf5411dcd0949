#include "app/qt/user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "pictures/own_picture.h"

namespace chatmock {
namespace {

constexpr char kProblemTitle[] = "chatmock";
constexpr char kSavedPictureSuffix[] = "png";

QString ChooseWithQtToOpen(QWidget* owner, const QString& nameFilter) {
  return QFileDialog::getOpenFileName(owner, QString(), QString(), nameFilter);
}

// A name typed without a suffix still ends in .png.
QString ChooseWithQtToSave(QWidget* owner, const QString& suggestedPath) {
  QFileDialog dialog(owner, QString(), suggestedPath, QString::fromStdString(FilterLabel(kSnapshotFilter, kQtPatternSeparator)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString::fromLatin1(kSavedPictureSuffix));
  dialog.selectFile(suggestedPath);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

FileDialogs& CurrentFileDialogs() {
  static FileDialogs dialogs{&ChooseWithQtToOpen, &ChooseWithQtToSave};
  return dialogs;
}

void ShowProblem(QWidget* owner, const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Warning, QString::fromLatin1(kProblemTitle), text,
                              QMessageBox::Ok, owner);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace chatmock
