// The avatar and the figure boxes take the user's own picture on Win32: the
// right click's menu chooses or clears it, a dropped file is taken alike, and
// a file that is no usable picture is named in a message owned by the window
// while the box keeps its picture.

#include <windows.h>

#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/kind_properties.h"
#include "app/properties.h"
#include "app/win32/look.h"
#include "app/win32/preprocess.h"
#include "app/win32/user_dialogs.h"
#include "pictures/own_picture.h"
#include "pictures/win32/own_picture_menu.h"
#include "tests/win32/answered_asking.h"
#include "tests/win32/loaded_window_fixture.h"
#include "app/win32/wide_text.h"

namespace chatmock::testing_support {
namespace {

std::vector<std::uint8_t> BytesOf(ValueCell cell) {
  const ByteValue bytes = cell.TakeBytes();
  const std::span<const std::uint8_t> span = bytes.Bytes();
  return {span.begin(), span.end()};
}

// A drop of one file as the shell hands it over: DROPFILES then the wide
// names, each ended by a zero unit, and one more zero unit.
HDROP DropOf(const std::string& path) {
  const std::wstring name = WideFromUtf8(path);
  const std::size_t size = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), name.c_str(), name.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  return static_cast<HDROP>(block);
}

class OwnPictureTest : public LoadedWindowTest {
 protected:
  void SetUp() override {
    LoadedWindowTest::SetUp();
    user_ = std::make_unique<AnsweredAsking>();
  }
  void TearDown() override {
    user_.reset();
    LoadedWindowTest::TearDown();
  }

  std::vector<std::uint8_t> PictureOf(const ControlRef& box) {
    return BytesOf(ReadProperty(box, props::picture_box::kPicture, kWholeValue));
  }
  void SetPicture(const ControlRef& box, const std::vector<std::uint8_t>& bytes) { WriteOwnPicture(box, bytes); }

  std::unique_ptr<AnsweredAsking> user_;
};

class OwnPictureBoxTest : public OwnPictureTest, public ::testing::WithParamInterface<ControlRef> {};

TEST_P(OwnPictureBoxTest, ChosenFileBecomesThePictureAsWritten) {
  const std::vector<std::uint8_t> png = PngFileOf(20, 10, 0xFF336699);
  const std::string path = TempPath("avatar.png");
  ASSERT_TRUE(WriteFileBytes(path, png));
  user_->answer = path;

  RunOwnPictureCommand(Handle(GetParam()), Command::ChooseOwnPicture);

  EXPECT_EQ(user_->dialogs, 1);
  EXPECT_EQ(user_->dialogOwner, Window().Handle());
  EXPECT_EQ(PictureOf(GetParam()), png);
  EXPECT_TRUE(user_->told.empty());
}

TEST_P(OwnPictureBoxTest, CancelledDialogKeepsThePicture) {
  const std::vector<std::uint8_t> before = PngFileOf(4, 4, 0xFF00FF00);
  SetPicture(GetParam(), before);
  RunOwnPictureCommand(Handle(GetParam()), Command::ChooseOwnPicture);
  EXPECT_EQ(user_->dialogs, 1);
  EXPECT_EQ(PictureOf(GetParam()), before);
  EXPECT_TRUE(user_->told.empty());
}

TEST_P(OwnPictureBoxTest, ClearEntryEmptiesThePicture) {
  SetPicture(GetParam(), PngFileOf(4, 4, 0xFF00FF00));
  RunOwnPictureCommand(Handle(GetParam()), Command::ClearOwnPicture);
  EXPECT_TRUE(PictureOf(GetParam()).empty());
  EXPECT_EQ(user_->dialogs, 0);
}

TEST_P(OwnPictureBoxTest, DroppedFileIsTakenAsIfChosen) {
  HWND box = Handle(GetParam());
  EXPECT_NE(GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0) << "the box takes drops";
  const std::vector<std::uint8_t> png = PngFileOf(7, 9, 0xFFAA5500);
  const std::string path = TempPath("dropped.png");
  ASSERT_TRUE(WriteFileBytes(path, png));

  SendMessageW(box, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(path)), 0);

  EXPECT_EQ(PictureOf(GetParam()), png);
  EXPECT_EQ(user_->dialogs, 0);
}

TEST_P(OwnPictureBoxTest, RightClickRaisesBothEventsAndOpensTheMenu) {
  HWND box = Handle(GetParam());
  log_.Watch(GetParam(), events::kRightDown);
  log_.Watch(GetParam(), events::kRightUp);
  const std::vector<std::string> entries = MenuEntriesShownBy([&] {
    for (const UINT message : {WM_RBUTTONDOWN, WM_RBUTTONUP}) {
      const MSG press = InputMessage(box, message, message == WM_RBUTTONDOWN ? MK_RBUTTON : 0u, MAKELPARAM(5, 5));
      if (!PreprocessMessage(press)) DispatchMessageW(&press);
    }
  });
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{GetParam().control, events::kRightDown},
                                                {GetParam().control, events::kRightUp}}));
  EXPECT_EQ(entries, (std::vector<std::string>{"选择图片…", "清除图片"}));
}

INSTANTIATE_TEST_SUITE_P(Boxes, OwnPictureBoxTest,
                         ::testing::Values(controls::图片框2, controls::图片框3, controls::图片框4),
                         [](const ::testing::TestParamInfo<ControlRef>& info) {
                           return "box_" + std::to_string(info.index + 2);
                         });

TEST_F(OwnPictureTest, OtherPictureBoxesTakeNoOwnPicture) {
  for (const ControlRef box : {controls::图片框1, controls::图片框5}) {
    HWND handle = Handle(box);
    EXPECT_FALSE(OwnPictureBoxOf(handle).has_value());
    EXPECT_EQ(GetWindowLongW(handle, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    const std::vector<std::uint8_t> before = PictureOf(box);
    RunOwnPictureCommand(handle, Command::ClearOwnPicture);
    EXPECT_EQ(PictureOf(box), before);
  }
}

struct BadFileCase {
  const char* label;
  const char* name;
  OwnPictureProblem problem;
  // Makes the file at the path; nothing for a file that is not there.
  void (*make)(const std::string& path);
};

void MakeTextFile(const std::string& path) { WriteFileBytes(path, {'h', 'e', 'l', 'l', 'o', '\n'}); }
// A damaged picture: a PNG signature and nothing that decodes.
void MakeDamagedPng(const std::string& path) {
  std::vector<std::uint8_t> png = PngFileOf(8, 8, 0xFF000000);
  png.resize(40);
  WriteFileBytes(path, png);
}
// One byte over the limit, made sparse: the size refuses it unread.
void MakeHugeFile(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(kMaxOwnPictureBytes) + 1;
  SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
}
void MakeNothing(const std::string&) {}

class BadOwnPictureTest : public OwnPictureTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadOwnPictureTest, MessageNamesTheFileAndTheBoxKeepsItsPicture) {
  const ControlRef box = controls::图片框2;
  const std::vector<std::uint8_t> before = PngFileOf(6, 6, 0xFF123456);
  SetPicture(box, before);
  const std::string path = TempPath(GetParam().name);
  GetParam().make(path);

  for (const bool dropped : {false, true}) {
    user_->told.clear();
    if (dropped) {
      SendMessageW(Handle(box), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(path)), 0);
    } else {
      user_->answer = path;
      RunOwnPictureCommand(Handle(box), Command::ChooseOwnPicture);
    }
    ASSERT_EQ(user_->told.size(), 1u) << (dropped ? "dropped" : "chosen");
    EXPECT_EQ(user_->told[0].owner, Window().Handle());
    EXPECT_EQ(user_->told[0].text, OwnPictureMessage(GetParam().name, GetParam().problem));
    EXPECT_EQ(PictureOf(box), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadOwnPictureTest,
    ::testing::Values(BadFileCase{"text", "notes.txt", OwnPictureProblem::NoPicture, &MakeTextFile},
                      BadFileCase{"damaged", "broken.png", OwnPictureProblem::NoPicture, &MakeDamagedPng},
                      BadFileCase{"too_large", "huge.png", OwnPictureProblem::TooLarge, &MakeHugeFile},
                      BadFileCase{"missing", "gone.png", OwnPictureProblem::Unreadable, &MakeNothing}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.label); });

// A file in a folder named in Chinese, with a Chinese name, made through
// the wide functions: chosen or dropped it shows, and when it is no picture
// the message names it as the user sees it.
class ChineseNamedFileTest : public OwnPictureTest {
 protected:
  std::string MakeFile(const std::vector<std::uint8_t>& bytes) {
    const std::string folder = TempPath("图片文件夹");
    EXPECT_TRUE(CreateDirectoryW(WideFromUtf8(folder).c_str(), nullptr));
    const std::string path = folder + "\\头像€😀.png";
    EXPECT_TRUE(WriteFileBytes(path, bytes));
    return path;
  }
  void Take(const std::string& path, bool dropped) {
    if (dropped) {
      SendMessageW(Handle(controls::图片框2), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(path)), 0);
    } else {
      user_->answer = path;
      RunOwnPictureCommand(Handle(controls::图片框2), Command::ChooseOwnPicture);
    }
  }
};

TEST_F(ChineseNamedFileTest, PictureShowsChosenOrDropped) {
  const std::vector<std::uint8_t> png = PngFileOf(5, 5, 0xFF102030);
  const std::string path = MakeFile(png);
  for (const bool dropped : {false, true}) {
    SetPicture(controls::图片框2, {});
    Take(path, dropped);
    EXPECT_EQ(PictureOf(controls::图片框2), png) << (dropped ? "dropped" : "chosen");
    EXPECT_TRUE(user_->told.empty());
  }
}

TEST_F(ChineseNamedFileTest, MessageNamesTheFileAsShown) {
  const std::string path = MakeFile({'n', 'o'});
  for (const bool dropped : {false, true}) {
    user_->told.clear();
    Take(path, dropped);
    ASSERT_EQ(user_->told.size(), 1u);
    EXPECT_EQ(user_->told[0].text, OwnPictureMessage("头像€😀.png", OwnPictureProblem::NoPicture));
  }
}

TEST(OwnPicturePaths, FileNameIsTheLastPart) {
  EXPECT_EQ(FileNameOfPath("C:\\pictures\\me.png"), "me.png");
  EXPECT_EQ(FileNameOfPath("Z:/tmp/a b.jpg"), "a b.jpg");
  EXPECT_EQ(FileNameOfPath("plain.gif"), "plain.gif");
  // 癨 is 0xB0 0x5C in code page 936; in UTF-8 no byte of it is a separator.
  EXPECT_EQ(FileNameOfPath("C:\\图片\\癨.png"), "癨.png");
}

// The open dialog's list as OPENFILENAMEW reads it: the label, the
// patterns, and an empty entry that ends the list.
TEST(OwnPictureDialogFilter, IsLabelThenPatternsEndedTwice) {
  const std::wstring expected = L"图片文件 (*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.ico;*.cur;*.pcx)" +
                                std::wstring(1, L'\0') + L"*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.ico;*.cur;*.pcx" +
                                std::wstring(2, L'\0');
  EXPECT_EQ(DialogFilter(kOwnPictureFilter), expected);
}

}  // namespace
}  // namespace chatmock::testing_support
