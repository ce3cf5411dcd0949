// The saved or copied mock-up on Win32: the chat-frame picture's area with
// every control over it at its own size, painted into memory as the window
// looks without a focused control (no caret, selection or focus frame); an
// open caption editor is ended first; saving, copying, the menu and the keys.

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dispatch.h"
#include "app/kind_properties.h"
#include "app/properties.h"
#include "app/win32/look.h"
#include "app/win32/preprocess.h"
#include "app/win32/snapshot_commands.h"
#include "app/win32/snapshot_image.h"
#include "app/win32/window_snapshot.h"
#include "pictures/decode/decode.h"
#include "app/snapshot_file.h"
#include "tests/win32/answered_asking.h"
#include "tests/win32/held_modifiers.h"
#include "tests/win32/loaded_window_fixture.h"
#include "app/win32/wide_text.h"

namespace chatmock::testing_support {
namespace {

// The size that TakeChatSnapshot, the saved PNG and the clipboard DIB must all have; the tests
// compare against these numbers and do not read the picture box's own size.
constexpr int kFrameWidth = 544;
constexpr int kFrameHeight = 512;
// Keeps the red, green and blue bytes of a 32-bit DIB pixel and drops the top byte, so pixels read
// from different surfaces compare equal whatever that byte holds.
constexpr std::uint32_t kColourBits = 0x00FFFFFF;
// A point of the chat-frame picture where no control lies, in its own coordinates.
constexpr POINT kBareFramePoint{300, 80};

// COLORREF keeps red in its low byte, while a 32-bit DIB pixel keeps red in bits 16 to 23, so the
// colour is rebuilt as 0x00RRGGBB first; for example RGB(0x12, 0x34, 0x56) becomes 0x123456.
// Because the match is exact, the pixels must already be masked with kColourBits.
int CountPixels(const SnapshotPixels& snapshot, COLORREF colour) {
  const std::uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  int count = 0;
  for (const std::uint32_t pixel : snapshot.pixels) count += pixel == wanted ? 1 : 0;
  return count;
}

// 32-bit pixels, top row first.
BITMAPINFOHEADER ImageHeader(int width, int height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  // A negative height makes the DIB top-down, so memory starts with the top row and pixel (x, y)
  // sits at index y * width + x, the layout SnapshotPixels uses.
  header.biHeight = -height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  return header;
}

// A control's client area as it paints itself now, into memory.
SnapshotPixels PrintedClient(HWND control) {
  // A client rectangle always starts at zero, so right and bottom are the width and the height.
  RECT client{};
  GetClientRect(control, &client);
  SnapshotPixels result{client.right, client.bottom, {}};
  BITMAPINFO info{};
  info.bmiHeader = ImageHeader(client.right, client.bottom);
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  // CreateDIBSection returns a pointer to the bitmap's own pixel memory in bits; whatever is
  // painted into dc once the bitmap is selected lands there.
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ before = SelectObject(dc, bitmap);
  // WM_PRINTCLIENT makes the control paint its client area into the given DC, giving its own
  // painting on its own, without the windows that overlap it on screen.
  SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  // GdiFlush makes GDI finish any batched drawing into the section before its memory is read
  // directly.
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  // At 32 bits per pixel no row needs padding, so the width times height pixels lie one after
  // another.
  result.pixels.assign(first, first + static_cast<std::size_t>(client.right) * client.bottom);
  for (std::uint32_t& pixel : result.pixels) pixel &= kColourBits;
  // The earlier bitmap goes back into the DC before the new one is deleted, because a bitmap still
  // selected into a DC is not deleted.
  SelectObject(dc, before);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return result;
}

// What the window shows, read back from its own surface once every paint is done.
SnapshotPixels ShownArea(HWND window, const RECT& area) {
  // Invalidates and erases the window and every child, then PumpFor lets the queued paints run, so
  // the readback shows a fresh paint of each control.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  LoadedWindowTest::PumpFor(300);
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  SnapshotPixels result{width, height, {}};
  BITMAPINFO info{};
  info.bmiHeader = ImageHeader(width, height);
  void* bits = nullptr;
  HDC screen = GetDC(window);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ before = SelectObject(dc, bitmap);
  // area is in the window's client coordinates, as FrameArea returns it, which is what the window
  // DC's origin expects.
  BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  result.pixels.assign(first, first + static_cast<std::size_t>(width) * height);
  for (std::uint32_t& pixel : result.pixels) pixel &= kColourBits;
  SelectObject(dc, before);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(window, screen);
  return result;
}

int DifferentPixels(const SnapshotPixels& a, const SnapshotPixels& b) {
  // A size mismatch returns -1, which fails any check for zero differences and keeps the loop from
  // reading past the shorter vector.
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return -1;
  int different = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) different += a.pixels[i] != b.pixels[i] ? 1 : 0;
  return different;
}

std::vector<std::uint8_t> ClipboardBytes(UINT format) {
  std::vector<std::uint8_t> bytes;
  // If the clipboard cannot be opened, an empty vector comes back, the same result as when the
  // format is absent.
  if (!OpenClipboard(nullptr)) return bytes;
  if (HANDLE data = GetClipboardData(format)) {
    const auto* at = static_cast<const std::uint8_t*>(GlobalLock(data));
    // GlobalSize can be larger than the data that was put there, so callers compare only a prefix
    // or let the decoder stop at the data's own end.
    if (at != nullptr) bytes.assign(at, at + GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return bytes;
}

void EmptyTheClipboard() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  CloseClipboard();
}

class SnapshotTest : public LoadedWindowTest {
 protected:
  void SetUp() override {
    LoadedWindowTest::SetUp();
    user_ = std::make_unique<AnsweredAsking>();
    // Each test starts with an empty clipboard, so a PNG found later can only come from that
    // test's own copy.
    EmptyTheClipboard();
  }
  void TearDown() override {
    // The asking double goes first, the reverse of the order SetUp made things in.
    user_.reset();
    LoadedWindowTest::TearDown();
  }

  std::unique_ptr<AnsweredAsking> user_;

  // The picture box's screen rectangle is mapped into the main window's client coordinates;
  // passing the RECT as two POINTs converts its top-left and bottom-right corners together.
  RECT FrameArea() {
    RECT frame{};
    GetWindowRect(Handle(controls::图片框1), &frame);
    MapWindowPoints(nullptr, Window().Handle(), reinterpret_cast<POINT*>(&frame), 2);
    return frame;
  }

  // The area as the window shows it while no control has the focus.
  SnapshotPixels ShownWithoutFocus() {
    // The main window itself takes the focus, so no control shows a caret, selection or focus
    // frame while the screen is read. Focus goes back only to a control that is still visible, so
    // a caption editor hidden in the meantime is not refocused.
    HWND focused = GetFocus();
    SetFocus(Window().Handle());
    SnapshotPixels shown = ShownArea(Window().Handle(), FrameArea());
    if (focused != nullptr && IsWindowVisible(focused)) SetFocus(focused);
    return shown;
  }
};

// The snapshot is compared pixel for pixel with the window's own look while no control has the
// focus, so any caret, selection or focus frame left in it would show up as differing pixels.
TEST_F(SnapshotTest, IsTheChatFrameAreaAsTheWindowShowsIt) {
  const std::optional<SnapshotPixels> snapshot = TakeChatSnapshot(Window());
  ASSERT_TRUE(snapshot.has_value());
  EXPECT_EQ(snapshot->width, kFrameWidth);
  EXPECT_EQ(snapshot->height, kFrameHeight);
  EXPECT_EQ(DifferentPixels(*snapshot, ShownWithoutFocus()), 0);
}

TEST_F(SnapshotTest, LeavesOutSelectionAndGivesTheFocusBackWithItsSelection) {
  HWND transcript = Handle(controls::超级编辑框1);
  // Two lines of text, so the selection of all of it covers enough pixels to count.
  SetWindowTextA(transcript, "selected text\r\nsecond line");
  SetFocus(transcript);
  SendMessageW(transcript, EM_SETSEL, 0, -1);
  // The highlight colour comes from the system, so the checks hold under any colour scheme.
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  // This shows that the selection really is painted while the box has the focus; without it, a
  // zero count in the snapshot would prove nothing.
  ASSERT_GT(CountPixels(PrintedClient(transcript), highlight), 0) << "the focused box shows its selection";
  // Watching starts only after the setup, so the log holds just the focus changes made by
  // TakeChatSnapshot: one lost, then one got.
  log_.Watch(controls::超级编辑框1, events::kLostFocus);
  log_.Watch(controls::超级编辑框1, events::kGotFocus);

  const std::optional<SnapshotPixels> snapshot = TakeChatSnapshot(Window());

  ASSERT_TRUE(snapshot.has_value());
  EXPECT_EQ(CountPixels(*snapshot, highlight), 0);
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{controls::超级编辑框1.control, events::kLostFocus},
                                                {controls::超级编辑框1.control, events::kGotFocus}}));
  EXPECT_EQ(GetFocus(), transcript);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(transcript, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // The snapshot hides the highlight, but the box's selection range itself is kept.
  EXPECT_LT(start, end) << "the selection itself stays";
  EXPECT_EQ(DifferentPixels(*snapshot, ShownWithoutFocus()), 0);
}

TEST_F(SnapshotTest, OpenCaptionEditorIsEndedFirst) {
  RaiseEvent(controls::透明标签6.control, events::kLeftDown);  // opens the nickname editor
  HWND editor = Handle(controls::编辑框6);
  ASSERT_TRUE(IsWindowVisible(editor));
  ASSERT_EQ(GetFocus(), editor);
  // The text typed into the open editor must reach the caption once the snapshot ends the edit, as
  // the checks below show.
  SetWindowTextA(editor, "Ming");

  const std::optional<SnapshotPixels> snapshot = TakeChatSnapshot(Window());

  ASSERT_TRUE(snapshot.has_value());
  EXPECT_FALSE(IsWindowVisible(editor));
  EXPECT_EQ(WindowTextOf(Handle(controls::透明标签6)), "Ming");
  EXPECT_EQ(GetFocus(), Handle(controls::超级编辑框1)) << "the first control in tab order";
  EXPECT_EQ(DifferentPixels(*snapshot, ShownWithoutFocus()), 0);
}

TEST_F(SnapshotTest, SaveWritesThePngOfTheSnapshotWhereTheUserChose) {
  // The asking double answers the save dialog with this path; when answer is left unset, as in the
  // cancelled-save test, the dialog counts as cancelled.
  user_->answer = TempPath("mock-up.png");
  SaveSnapshot(Window());
  ASSERT_EQ(user_->dialogs, 1);
  EXPECT_TRUE(user_->told.empty());
  const std::optional<std::vector<std::uint8_t>> file = ReadWholeFile(*user_->answer);
  ASSERT_TRUE(file.has_value());
  const std::optional<pictures::DecodedPicture> picture = pictures::DecodePicture(*file);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->kind, pictures::PictureKind::Png);
  ASSERT_EQ(picture->width, kFrameWidth);
  ASSERT_EQ(picture->height, kFrameHeight);
  const std::optional<SnapshotPixels> snapshot = TakeChatSnapshot(Window());
  ASSERT_TRUE(snapshot.has_value());
  // The decoded pixels are masked the same way as the snapshot's, so whatever the decoder puts in
  // the top byte does not count as a difference.
  SnapshotPixels saved{picture->width, picture->height, picture->pixels};
  for (std::uint32_t& pixel : saved.pixels) pixel &= kColourBits;
  EXPECT_EQ(DifferentPixels(saved, *snapshot), 0);
  // A successful save leaves no ".part" file beside the picture.
  EXPECT_FALSE(ReadWholeFile(*user_->answer + ".part").has_value());
}

// Builds the name the save should suggest for a given moment. The test builds it from the time
// just before and just after the save, because the clock can pass into the next second during the
// save.
std::string SnapshotNameAt(const SYSTEMTIME& time) {
  return SnapshotFileName({.year = time.wYear, .month = time.wMonth, .day = time.wDay,
                           .hour = time.wHour, .minute = time.wMinute, .second = time.wSecond});
}

// A folder as the shell names it, asked here directly (after a save, which
// has loaded the shell's library already).
std::string ShellFolder(int csidl) {
  // GetModuleHandleA only finds a module that is already loaded, which is why a save must come
  // first; any failure gives an empty string.
  const HMODULE shell = GetModuleHandleA("shell32.dll");
  if (shell == nullptr) return {};
  const auto getFolderPath =
      reinterpret_cast<decltype(&SHGetFolderPathA)>(reinterpret_cast<void*>(GetProcAddress(shell, "SHGetFolderPathA")));
  char path[MAX_PATH] = {};
  // SHGFP_TYPE_CURRENT asks for the folder's current location, so the answer follows the setting
  // that PicturesFolderSetting changed.
  if (getFolderPath == nullptr || FAILED(getFolderPath(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return path;
}

// Where the user's settings put the pictures folder, for the length of a
// test; the shell reads the setting at each call.
class PicturesFolderSetting {
 public:
  explicit PicturesFolderSetting(const std::string& folder) {
    // If the key cannot be opened, key_ stays null, set_ stays false and the destructor does
    // nothing, which is why each test checks IsSet first.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kUserShellFolders, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key_) !=
        ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    // The old value is kept in saved_ together with its type and its byte size, so the destructor
    // can write it back exactly; hadValue_ records whether there was any value at all.
    DWORD size = sizeof saved_;
    hadValue_ = RegQueryValueExA(key_, kPicturesValue, nullptr, &savedType_, reinterpret_cast<BYTE*>(saved_), &size) ==
                ERROR_SUCCESS;
    savedSize_ = size;
    // The size counts the terminating null, since a string value written with RegSetValueExA
    // includes it.
    set_ = Write(REG_EXPAND_SZ, folder.c_str(), static_cast<DWORD>(folder.size() + 1));
  }
  ~PicturesFolderSetting() {
    if (key_ == nullptr) return;
    // The earlier value is written back if there was one, and otherwise the value this object
    // wrote is deleted, so the user's setting ends as it began.
    if (hadValue_) {
      Write(savedType_, saved_, savedSize_);
    } else {
      RegDeleteValueA(key_, kPicturesValue);
    }
    RegCloseKey(key_);
  }
  // Copying is deleted, so only one object restores the setting and closes the key.
  PicturesFolderSetting(const PicturesFolderSetting&) = delete;
  PicturesFolderSetting& operator=(const PicturesFolderSetting&) = delete;

  bool IsSet() const { return set_; }

 private:
  static constexpr char kUserShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  static constexpr char kPicturesValue[] = "My Pictures";

  bool Write(DWORD type, const char* value, DWORD size) {
    return RegSetValueExA(key_, kPicturesValue, 0, type, reinterpret_cast<const BYTE*>(value), size) == ERROR_SUCCESS;
  }

  HKEY key_ = nullptr;
  char saved_[MAX_PATH * 2] = {};
  DWORD savedType_ = REG_NONE;
  DWORD savedSize_ = 0;
  bool hadValue_ = false;
  bool set_ = false;
};

TEST_F(SnapshotTest, SaveSuggestsTheTimeOfTheSaveInThePicturesFolder) {
  const std::string pictures = TempPath("pictures");
  // The folder must exist: the next test shows that a setting pointing at a folder that does not
  // exist makes the save suggest Documents instead.
  ASSERT_TRUE(CreateDirectoryA(pictures.c_str(), nullptr));
  {
    // The inner scope restores the setting before the folder is removed.
    const PicturesFolderSetting setting(pictures);
    ASSERT_TRUE(setting.IsSet());
    SYSTEMTIME before{}, after{};
    GetLocalTime(&before);
    SaveSnapshot(Window());
    GetLocalTime(&after);
    ASSERT_EQ(user_->dialogs, 1);
    EXPECT_EQ(user_->folder, pictures);
    // "聊天截图 YYYY-MM-DD hh-mm-ss.png", at the time of the save.
    EXPECT_TRUE(user_->name == SnapshotNameAt(before) || user_->name == SnapshotNameAt(after))
        << user_->name << " was suggested between " << SnapshotNameAt(before) << " and " << SnapshotNameAt(after);
  }
  RemoveDirectoryA(pictures.c_str());
}

TEST_F(SnapshotTest, SaveSuggestsTheDocumentsFolderWhenThereIsNoPicturesFolder) {
  // This path is never created, so the pictures folder named by the setting does not exist.
  const PicturesFolderSetting setting(TempPath("no pictures here"));
  ASSERT_TRUE(setting.IsSet());
  SaveSnapshot(Window());
  ASSERT_EQ(user_->dialogs, 1);
  // The expected folder is asked of the shell rather than built here, so the test follows wherever
  // this machine keeps its documents folder.
  const std::string documents = ShellFolder(CSIDL_PERSONAL);
  ASSERT_FALSE(documents.empty()) << "the prefix has a documents folder";
  EXPECT_EQ(user_->folder, documents);
}

TEST_F(SnapshotTest, CancelledSaveWritesNothingAndSaysNothing) {
  // answer stays unset, so the dialog is cancelled: one dialog is shown and no message follows.
  SaveSnapshot(Window());
  EXPECT_EQ(user_->dialogs, 1);
  EXPECT_TRUE(user_->told.empty());
}

TEST_F(SnapshotTest, FailedSaveSaysWhyAndLeavesNoFile) {
  // The parent folder does not exist, so the write must fail.
  const std::string path = TempPath("no such folder\\mock-up.png");
  user_->answer = path;
  SaveSnapshot(Window());
  ASSERT_EQ(user_->told.size(), 1u);
  EXPECT_EQ(user_->told[0].owner, Window().Handle());
  // The message names only the file, not its whole path.
  EXPECT_EQ(user_->told[0].text, SnapshotSaveFailedMessage("mock-up.png"));
  EXPECT_FALSE(ReadWholeFile(path).has_value());
}

TEST_F(SnapshotTest, FailedSaveKeepsTheFileItWouldReplace) {
  // A folder of that name stands where the file would go: nothing can be written.
  const std::string path = TempPath("taken.png");
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  user_->answer = path;
  SaveSnapshot(Window());
  EXPECT_EQ(user_->told.size(), 1u);
  const DWORD attributes = GetFileAttributesA(path.c_str());
  EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  // The failed write leaves no ".part" file behind either.
  EXPECT_FALSE(ReadWholeFile(path + ".part").has_value());
  RemoveDirectoryA(path.c_str());
}

TEST_F(SnapshotTest, CopyPutsADibAndAPngOfTheSnapshotOnTheClipboard) {
  // The copy comes first and the snapshot second; both come from the same unchanged window, so
  // their pixels must agree.
  ASSERT_TRUE(CopySnapshot(Window()));
  const std::optional<SnapshotPixels> snapshot = TakeChatSnapshot(Window());
  ASSERT_TRUE(snapshot.has_value());

  const std::vector<std::uint8_t> dib = ClipboardBytes(CF_DIB);
  // This guards the memcpy below against a buffer shorter than a header.
  ASSERT_GE(dib.size(), sizeof(BITMAPINFOHEADER));
  BITMAPINFOHEADER header{};
  std::memcpy(&header, dib.data(), sizeof header);
  EXPECT_EQ(header.biWidth, kFrameWidth);
  // Here the height is positive, so the clipboard DIB is bottom-up, unlike the top-down pixels
  // read elsewhere in this file; the 24-bit rows themselves are checked in the SnapshotImage
  // tests.
  EXPECT_EQ(header.biHeight, kFrameHeight);
  EXPECT_EQ(header.biBitCount, 24);
  EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
  const std::vector<std::uint8_t> expectedDib = DibOfSnapshot(*snapshot);
  ASSERT_LE(expectedDib.size(), dib.size());
  // Only a prefix is compared, because clipboard memory can be larger than what was put in it.
  EXPECT_TRUE(std::equal(expectedDib.begin(), expectedDib.end(), dib.begin()));

  // RegisterClipboardFormatA returns the same id for the same name, so this finds the "PNG" format
  // that CopySnapshot placed.
  const std::vector<std::uint8_t> png = ClipboardBytes(RegisterClipboardFormatA("PNG"));
  const std::optional<pictures::DecodedPicture> picture = pictures::DecodePicture(png);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, kFrameWidth);
  EXPECT_EQ(picture->height, kFrameHeight);
}

TEST(SnapshotImage, DibRowsGoBottomUpPaddedToFourBytes) {
  // 3 x 2: the top row red, green, blue; the bottom row white, black, grey.
  const SnapshotPixels pixels{3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080}};
  const std::vector<std::uint8_t> dib = DibOfSnapshot(pixels);
  // A row of 3 pixels takes 9 bytes at 24 bits and is padded to 12, the next multiple of four, so
  // two rows make 24 bytes after the header.
  ASSERT_EQ(dib.size(), sizeof(BITMAPINFOHEADER) + 2 * 12);
  const std::uint8_t* rows = dib.data() + sizeof(BITMAPINFOHEADER);
  const std::vector<std::uint8_t> bottom(rows, rows + 12);
  const std::vector<std::uint8_t> top(rows + 12, rows + 24);
  // The bottom row comes first in memory, each pixel as blue, green and red bytes, followed by
  // three zero bytes of padding.
  EXPECT_EQ(bottom, (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0x80, 0x80, 0, 0, 0}));
  // Red is stored as 0, 0, 0xFF and blue as 0xFF, 0, 0, because the byte order is blue, green,
  // red.
  EXPECT_EQ(top, (std::vector<std::uint8_t>{0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0}));
}

TEST(SnapshotImage, PixelsThatDoNotFillTheSizeGiveNothing) {
  // 15 pixels for a 4 by 4 size is one short of 16, so both encoders return nothing instead of
  // reading past the vector.
  const SnapshotPixels shortOfPixels{4, 4, std::vector<std::uint32_t>(15, 0)};
  EXPECT_TRUE(DibOfSnapshot(shortOfPixels).empty());
  EXPECT_TRUE(PngFileOfSnapshot(shortOfPixels).empty());
}

TEST_F(SnapshotTest, BareFrameMenuOffersSaveAndCopyWithTheirKeys) {
  HWND frame = Handle(controls::图片框1);
  // The point is turned into screen coordinates, as WM_CONTEXTMENU carries them, and the cursor is
  // moved there as well.
  POINT at = kBareFramePoint;
  ClientToScreen(frame, &at);
  SetCursorPos(at.x, at.y);
  const std::vector<std::string> entries = MenuEntriesShownBy(
      [&] { SendMessageW(frame, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(frame), MAKELPARAM(at.x, at.y)); });
  // Each entry is compared together with its key text after the tab.
  EXPECT_EQ(entries, (std::vector<std::string>{"保存截图…\tCtrl+S",
                                               "复制截图\tCtrl+Shift+C"}));
}

TEST_F(SnapshotTest, ControlOverTheFrameGetsNoSnapshotMenu) {
  // The send button, a caption and the transcript lie over the chat-frame picture.
  for (const ControlRef control : {controls::图形按钮1, controls::透明标签6, controls::超级编辑框1}) {
    HWND handle = Handle(control);
    // A point 3 pixels inside each control's corner lies on that control and not on the bare
    // frame. The message still names the picture box as its window, so only the point decides
    // whether the menu appears.
    POINT at{3, 3};
    ClientToScreen(handle, &at);
    const std::vector<std::string> entries = MenuEntriesShownBy([&] {
      SendMessageW(Window().Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle(controls::图片框1)),
                   MAKELPARAM(at.x, at.y));
    });
    EXPECT_TRUE(entries.empty()) << control.control;
  }
}

// Each keys test runs once for every control in the instantiation below, with that control holding
// the focus.
class SnapshotKeysTest : public SnapshotTest, public ::testing::WithParamInterface<ControlRef> {};

// No control takes the keys for itself: they raise the key-down event as any
// key does and then are the window's.
TEST_P(SnapshotKeysTest, CtrlSSavesAndCtrlShiftCCopies) {
  HWND focused = Handle(GetParam());
  SetFocus(focused);
  const std::string textBefore = WindowTextOf(focused);
  // Each key must raise the focused control's key-down event once, as the expected log of two
  // events shows.
  log_.Watch(GetParam(), events::kKeyDown);
  user_->answer = TempPath("keys.png");

  {
    // The first flag holds Ctrl and the second holds Shift: Ctrl alone here for S, and both below
    // for C.
    const HeldModifiers held(true, false);
    const MSG key = InputMessage(focused, WM_KEYDOWN, 'S', 1);
    // A true result means the message is taken for the window and not dispatched to the control,
    // which is why the control's text stays unchanged.
    EXPECT_TRUE(PreprocessMessage(key));
  }
  EXPECT_EQ(user_->dialogs, 1);
  EXPECT_TRUE(ReadWholeFile(*user_->answer).has_value());
  {
    const HeldModifiers held(true, true);
    const MSG key = InputMessage(focused, WM_KEYDOWN, 'C', 1);
    EXPECT_TRUE(PreprocessMessage(key));
  }
  EXPECT_FALSE(ClipboardBytes(RegisterClipboardFormatA("PNG")).empty());
  EXPECT_EQ(log_.Events(), (std::vector<RaisedEvent>{{GetParam().control, events::kKeyDown},
                                                {GetParam().control, events::kKeyDown}}));
  // Lets any queued character messages run before the text is checked, so a stray typed letter
  // would show up.
  PumpFor(50);
  EXPECT_EQ(WindowTextOf(focused), textBefore) << "the keys typed nothing";
  EXPECT_EQ(GetFocus(), focused);
}

TEST_P(SnapshotKeysTest, OtherCtrlKeysStayTheControls) {
  HWND focused = Handle(GetParam());
  SetFocus(focused);
  // Ctrl+C without Shift and Ctrl+Shift+S are the near misses: both stay with the control, so
  // nothing is saved and nothing is copied.
  for (const bool shift : {false, true}) {
    const HeldModifiers held(true, shift);
    const MSG key = InputMessage(focused, WM_KEYDOWN, shift ? 'S' : 'C', 1);
    EXPECT_FALSE(PreprocessMessage(key)) << "Ctrl+" << (shift ? "Shift+S" : "C");
  }
  EXPECT_EQ(user_->dialogs, 0);
  EXPECT_TRUE(ClipboardBytes(RegisterClipboardFormatA("PNG")).empty());
}

TEST_F(SnapshotTest, HeldCtrlSOpensOneDialog) {
  HWND focused = Handle(controls::超级编辑框1);
  SetFocus(focused);
  const HeldModifiers held(true, false);
  // Bit 30 of a WM_KEYDOWN lParam is the previous key state, and when set it marks an autorepeat.
  // The first press opens the dialog; the two repeats are still taken by the window but open
  // nothing more.
  constexpr LPARAM kRepeat = 0x40000000;
  for (const LPARAM state : {LPARAM{1}, kRepeat | 1, kRepeat | 1}) {
    const MSG key = InputMessage(focused, WM_KEYDOWN, 'S', state);
    EXPECT_TRUE(PreprocessMessage(key)) << "a repeat is the window's too";
  }
  EXPECT_EQ(user_->dialogs, 1);
}

INSTANTIATE_TEST_SUITE_P(Focus, SnapshotKeysTest,
                         ::testing::Values(controls::编辑框2, controls::超级编辑框1, controls::超级编辑框2,
                                           controls::按钮1, controls::单选框1),
                         [](const ::testing::TestParamInfo<ControlRef>& info) {
                           // Instances are named by index, so each name is made only of letters,
                           // digits and an underscore, as gtest requires.
                           return "control_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace chatmock::testing_support
