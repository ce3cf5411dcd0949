// shell32 and comdlg32 are loaded at first use from the system folder: the
// tables come whole or not at all, and a missing library is no crash.
#include "app/win32/shell_libraries.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/win32/planted_library.h"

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
  wchar_t path[MAX_PATH] = {};
  EXPECT_TRUE(SUCCEEDED(shell->getFolderPath(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)));
  EXPECT_NE(path[0], L'\0');
}

// A stand-in with every entry point of both tables beside this program, and
// the same library installed into the system folder under a name of its own.
class PlantedShellTest : public ::testing::Test {
 protected:
  static constexpr char kPlantedName[] = CHATMOCK_PLANTED_SHELL;
  static constexpr char kInstalledName[] = "chatmock-late-shell.dll";

  void SetUp() override { ASSERT_TRUE(library_.IsPlanted()) << library_.PlantedPath(); }

  testing_support::PlantedLibrary library_{kPlantedName, kInstalledName};
};

TEST_F(PlantedShellTest, ACopyBesideTheProgramIsNotTaken) {
  // Named by its full path the stand-in loads: only where it lies keeps it out.
  const HMODULE direct = LoadLibraryA(library_.PlantedPath().c_str());
  ASSERT_NE(direct, nullptr);
  FreeLibrary(direct);
  ASSERT_EQ(GetModuleHandleA(kPlantedName), nullptr);

  EXPECT_FALSE(LoadShellFunctions(kPlantedName).has_value());
  EXPECT_FALSE(LoadDialogFunctions(kPlantedName).has_value());
  EXPECT_EQ(GetModuleHandleA(kPlantedName), nullptr);
}

TEST_F(PlantedShellTest, TheSameLibraryInTheSystemFolderIsTakenWhole) {
  EXPECT_FALSE(LoadShellFunctions(kInstalledName).has_value());
  ASSERT_TRUE(library_.Install());
  const std::optional<ShellFunctions> shell = LoadShellFunctions(kInstalledName);
  ASSERT_TRUE(shell.has_value());
  const HMODULE installed = GetModuleHandleA(kInstalledName);
  ASSERT_NE(installed, nullptr) << "a loaded library stays loaded";
  EXPECT_EQ(reinterpret_cast<void*>(shell->dragFinish),
            reinterpret_cast<void*>(GetProcAddress(installed, "DragFinish")));
  const std::optional<DialogFunctions> dialogs = LoadDialogFunctions(kInstalledName);
  ASSERT_TRUE(dialogs.has_value());
  EXPECT_EQ(reinterpret_cast<void*>(dialogs->getSaveFileName),
            reinterpret_cast<void*>(GetProcAddress(installed, "GetSaveFileNameW")));
}

}  // namespace
}  // namespace chatmock
