#pragma once
// Answers the program's file dialogs in place of a person and notes what
// they were asked and for which window; messages still go to the asking
// window's own message boxes.

#include <QDir>
#include <QString>

#include <optional>
#include <string>

#include "app/qt/user_dialogs.h"

namespace chatmock::testing_support {

class AnsweredDialogs : public QtUserAsking {
 public:
  AnsweredDialogs() : QtUserAsking(nullptr) { SetUserAskingForTesting(this); }
  ~AnsweredDialogs() override { SetUserAskingForTesting(nullptr); }
  AnsweredDialogs(const AnsweredDialogs&) = delete;
  AnsweredDialogs& operator=(const AnsweredDialogs&) = delete;

  std::optional<std::string> FileToOpen(const FileFilter& filter) override {
    ++opened;
    owner = AskingWindow();
    openFilter = FilterLabel(filter, kQtPatternSeparator);
    return Answer(fileToOpen);
  }
  std::optional<std::string> FileToSave(const FileFilter&, const std::string& folder,
                                        std::string_view suggestedName) override {
    ++saved;
    owner = AskingWindow();
    suggestedPath = QDir(QtPath(folder)).filePath(QString::fromUtf8(suggestedName.data(), suggestedName.size()));
    return Answer(fileToSave);
  }

  void Tell(std::string_view text) override { QtUserAsking(AskingWindow()).Tell(text); }

  // The answers: an empty one cancels.
  QString fileToOpen;
  QString fileToSave;
  // What was asked.
  int opened = 0;
  int saved = 0;
  std::string openFilter;
  QString suggestedPath;
  QWidget* owner = nullptr;

 private:
  static QWidget* AskingWindow() { return static_cast<QtUserAsking*>(ReplacedAskingForTesting())->Owner(); }
  static std::optional<std::string> Answer(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    return NativePath(path);
  }
};

}  // namespace chatmock::testing_support
