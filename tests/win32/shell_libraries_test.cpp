// shell32 and comdlg32 are loaded at first use from the system folder: the
// tables come whole or not at all, and a missing library is no crash.
#include "pictures/win32/shell_libraries.h"

#include <gtest/gtest.h>

namespace chatmock {
namespace {

TEST(ShellLibraries, TheSystemLibrariesGiveEveryEntryPoint) {
  const std::optional<ShellFunctions> shell = LoadShellFunctions();
  ASSERT_TRUE(shell.has_value());
  EXPECT_NE(shell->dragQueryFile, nullptr);
  EXPECT_NE(shell->dragFinish, nullptr);
  EXPECT_NE(shell->getFolderPath, nullptr);
  const std::optional<DialogFunctions> dialogs = LoadDialogFunctions();
  ASSERT_TRUE(dialogs.has_value());
  EXPECT_NE(dialogs->getOpenFileName, nullptr);
  EXPECT_NE(dialogs->getSaveFileName, nullptr);
}

TEST(ShellLibraries, AMissingLibraryOrEntryPointGivesNoTable) {
  EXPECT_FALSE(LoadShellFunctions("chatmock_no_such_library.dll").has_value());
  EXPECT_FALSE(LoadDialogFunctions("chatmock_no_such_library.dll").has_value());
  // A system library without the entry points.
  EXPECT_FALSE(LoadShellFunctions("version.dll").has_value());
  EXPECT_FALSE(LoadDialogFunctions("version.dll").has_value());
}

TEST(ShellLibraries, TheProcessTablesAreLoadedOnceAndKept) {
  const ShellFunctions* shell = Shell();
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(Shell(), shell);
  const DialogFunctions* dialogs = Dialogs();
  ASSERT_NE(dialogs, nullptr);
  EXPECT_EQ(Dialogs(), dialogs);
  // The folder lookup works through the table.
  char path[MAX_PATH] = {};
  EXPECT_TRUE(SUCCEEDED(shell->getFolderPath(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)));
  EXPECT_NE(path[0], '\0');
}

}  // namespace
}  // namespace chatmock
