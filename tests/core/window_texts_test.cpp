// Every text the window shows the user, written out as the user reads it:
// the menu entries, the messages with a file name in them, the file
// dialogs' filters and the snapshot's suggested name. The platforms take
// these from the core, so a text changed there shows here first.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/snapshot_file.h"
#include "pictures/own_picture.h"

namespace chatmock {
namespace {

struct TextCase {
  const char* what;
  std::string shown;
  const char* expected;
};

std::vector<TextCase> WindowTexts() {
  return {
      {"menu: choose a picture", MenuEntryText(RowOf(Command::ChooseOwnPicture)), "选择图片…"},
      {"menu: clear the picture", MenuEntryText(RowOf(Command::ClearOwnPicture)), "清除图片"},
      {"menu: save the snapshot", MenuEntryText(RowOf(Command::SaveSnapshot)), "保存截图…\tCtrl+S"},
      {"menu: copy the snapshot", MenuEntryText(RowOf(Command::CopySnapshot)), "复制截图\tCtrl+Shift+C"},
      {"message: file too large", OwnPictureMessage("头像 1.png", OwnPictureProblem::TooLarge),
       "无法使用图片“头像 1.png”：文件大于 16 MB。"},
      {"message: file unreadable", OwnPictureMessage("头像 1.png", OwnPictureProblem::Unreadable),
       "无法使用图片“头像 1.png”：无法读取文件。"},
      {"message: no picture", OwnPictureMessage("头像 1.png", OwnPictureProblem::NoPicture),
       "无法使用图片“头像 1.png”：不是可识别的图片。"},
      {"message: save failed", SnapshotSaveFailedMessage("聊天截图.png"), "无法保存截图“聊天截图.png”：无法写入文件。"},
      {"open dialog's filter, Qt", FilterLabel(kOwnPictureFilter, kQtPatternSeparator),
       "图片文件 (*.png *.jpg *.jpeg *.bmp *.gif *.ico *.cur *.pcx)"},
      {"open dialog's filter, Windows", FilterLabel(kOwnPictureFilter, kWindowsPatternSeparator),
       "图片文件 (*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.ico;*.cur;*.pcx)"},
      {"open dialog's patterns, Windows", JoinedPatterns(kOwnPictureFilter, kWindowsPatternSeparator),
       "*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.ico;*.cur;*.pcx"},
      {"save dialog's filter", FilterLabel(kSnapshotFilter, kWindowsPatternSeparator), "PNG (*.png)"},
      {"save dialog's patterns", JoinedPatterns(kSnapshotFilter, kWindowsPatternSeparator), "*.png"},
      {"snapshot name", SnapshotFileName({2026, 12, 12, 19, 45, 3}), "聊天截图 2026-12-12 19-45-03.png"},
      {"snapshot name, leading zeros", SnapshotFileName({2027, 1, 2, 0, 0, 0}), "聊天截图 2027-01-02 00-00-00.png"},
      {"snapshot name, short year", SnapshotFileName({999, 9, 9, 9, 9, 9}), "聊天截图 0999-09-09 09-09-09.png"},
  };
}

TEST(WindowTextsTest, EachTextReadsAsTheUserSeesIt) {
  for (const TextCase& text : WindowTexts()) EXPECT_EQ(text.shown, text.expected) << text.what;
}

// Each menu offers its own commands in order, and the keys run only the
// commands that show them, whatever the focus.
TEST(WindowCommandsTest, MenusAndKeysComeFromOneTable) {
  const auto commandsOf = [](CommandMenu menu) {
    std::vector<Command> commands;
    for (const CommandRow& row : CommandsOf(menu)) commands.push_back(row.command);
    return commands;
  };
  EXPECT_EQ(commandsOf(CommandMenu::ChatFrame), (std::vector{Command::SaveSnapshot, Command::CopySnapshot}));
  EXPECT_EQ(commandsOf(CommandMenu::OwnPictureBox),
            (std::vector{Command::ChooseOwnPicture, Command::ClearOwnPicture}));

  constexpr int kCtrl = 0x2000, kShift = 0x4000, kAlt = 0x8000;
  const struct {
    int keyCode;
    std::optional<Command> command;
  } keys[] = {
      {kCtrl | 'S', Command::SaveSnapshot},  {kCtrl | kShift | 'C', Command::CopySnapshot},
      {'S', std::nullopt},                   {kCtrl | kShift | 'S', std::nullopt},
      {kCtrl | 'C', std::nullopt},           {kCtrl | kAlt | 'S', std::nullopt},
      {0, std::nullopt},
  };
  for (const auto& key : keys) EXPECT_EQ(CommandOfKey(key.keyCode), key.command) << std::hex << key.keyCode;
}

}  // namespace
}  // namespace chatmock
