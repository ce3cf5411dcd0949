#include "tests/win32/planted_library.h"

#include <windows.h>

namespace chatmock::testing_support {
namespace {

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

// Under ctest this is also the current folder.
std::string ThisProgramsFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return length == 0 || length >= MAX_PATH ? std::string() : FolderOf(std::string(path, length));
}

std::string SystemFolder() {
  char folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  return length == 0 || length >= MAX_PATH ? std::string() : std::string(folder, length) + "\\";
}

}  // namespace

PlantedLibrary::PlantedLibrary(const std::string& plantedName, const std::string& installedName)
    : planted_(ThisProgramsFolder() + plantedName), installed_(SystemFolder() + installedName) {
  // Left by an earlier run, whose process kept it loaded until its end.
  DeleteFileA(installed_.c_str());
}

PlantedLibrary::~PlantedLibrary() { DeleteFileA(installed_.c_str()); }

bool PlantedLibrary::IsPlanted() const { return GetFileAttributesA(planted_.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool PlantedLibrary::Install() const {
  return CopyFileA(planted_.c_str(), installed_.c_str(), /*fail if it exists=*/TRUE) != FALSE;
}

}  // namespace chatmock::testing_support
