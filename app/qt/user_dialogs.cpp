/*
 * Implements UserAsking with Qt dialogs parented to owner_. Paths cross between QString and the
 * byte strings the core uses through QFile's encodeName and decodeName.
 */
#include "app/qt/user_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace chatmock {
namespace {

constexpr char kProblemTitle[] = "chatmock";

QString NameFilter(const FileFilter& filter) {
  return QString::fromStdString(FilterLabel(filter, kQtPatternSeparator));
}

// "*.png" gives "png".
QString FirstSuffix(const FileFilter& filter) {
  // Everything after the first dot is kept, so "*.tar.gz" gives "tar.gz"; no patterns give no
  // suffix.
  if (filter.patterns.empty()) return {};
  return QString::fromUtf8(filter.patterns.front()).section(QLatin1Char('.'), 1);
}

}  // namespace

std::string NativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString QtPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::optional<std::string> QtUserAsking::FileToOpen(const FileFilter& filter) {
  const QString path = QFileDialog::getOpenFileName(owner_, QString(), QString(), NameFilter(filter));
  // An empty path is how the dialog reports a cancel.
  if (path.isEmpty()) return std::nullopt;
  return NativePath(path);
}

std::optional<std::string> QtUserAsking::FileToSave(const FileFilter& filter, const std::string& folder,
                                                    std::string_view suggestedName) {
  // The folder and the suggested name are joined into one path that the dialog starts on.
  const QString suggested = QDir(QtPath(folder)).filePath(
      QString::fromUtf8(suggestedName.data(), static_cast<qsizetype>(suggestedName.size())));
  QFileDialog dialog(owner_, QString(), suggested, NameFilter(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(FirstSuffix(filter));
  dialog.selectFile(suggested);
  // An empty selection is treated like a cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return NativePath(dialog.selectedFiles().constFirst());
}

void QtUserAsking::Tell(std::string_view text) {
  auto* box = new QMessageBox(QMessageBox::Warning, QString::fromLatin1(kProblemTitle),
                              QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                              QMessageBox::Ok, owner_);
  // open() does not block the caller, and the box frees itself once it is closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

std::string QtUserAsking::ShownName(const std::string& path) {
  return QFileInfo(QtPath(path)).fileName().toStdString();
}

}  // namespace chatmock
