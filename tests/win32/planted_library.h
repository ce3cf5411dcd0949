#pragma once
// A stand-in for a system library, built beside the suite as a planted
// copy would lie beside the program, and the same file installed into the
// system folder under a name of its own while the suite runs. The loaders'
// cases see which of them a load takes.

#include <string>

namespace chatmock::testing_support {

class PlantedLibrary {
 public:
  // The planted file's name, as the build placed it beside this program,
  // and the name the installed copy takes in the system folder.
  PlantedLibrary(const std::string& plantedName, const std::string& installedName);
  // Fails while this process keeps the copy loaded; the next run removes it then.
  ~PlantedLibrary();
  PlantedLibrary(const PlantedLibrary&) = delete;
  PlantedLibrary& operator=(const PlantedLibrary&) = delete;

  const std::string& PlantedPath() const { return planted_; }
  bool IsPlanted() const;
  // Copies the planted file into the system folder; false when it is there already or cannot be.
  bool Install() const;

 private:
  std::string planted_;
  std::string installed_;
};

}  // namespace chatmock::testing_support
