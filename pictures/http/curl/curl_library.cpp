/*
 * Opens libcurl at run time with dlopen and fills a CurlLibrary with function pointers looked up
 * by name through dlsym. LoadCurlLibrary first asks the library for its version through
 * curl_version_info, then resolves the entry points a fetch uses. The unique_ptr handle closes the
 * library on any failure, and releasing it keeps the library open once everything has resolved.
 */
#include "pictures/http/curl/curl_library.h"

#include <dlfcn.h>

#include <memory>

namespace chatmock::pictures {
namespace {

using VersionInfo = curl_version_info_data* (*)(CURLversion);

struct LibraryClose {
  void operator()(void* library) const { dlclose(library); }
};
using LibraryHandle = std::unique_ptr<void, LibraryClose>;

template <class Function>
bool Resolve(void* library, const char* name, Function& function) {
  // dlsym gives a void*; the cast turns it into the typed pointer the field expects, and a missing
  // symbol leaves the field null.
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

bool ResolveAll(void* library, CurlLibrary& curl) {
  return Resolve(library, "curl_global_init", curl.globalInit) &&
         Resolve(library, "curl_global_cleanup", curl.globalCleanup) &&
         Resolve(library, "curl_easy_init", curl.easyInit) &&
         Resolve(library, "curl_easy_cleanup", curl.easyCleanup) &&
         Resolve(library, "curl_easy_setopt", curl.easySetopt) &&
         Resolve(library, "curl_easy_perform", curl.easyPerform);
}

bool IsUsable(void* library) {
  VersionInfo versionInfo = nullptr;
  if (!Resolve(library, "curl_version_info", versionInfo)) return false;
  const curl_version_info_data* info = versionInfo(CURLVERSION_NOW);
  return info != nullptr && IsUsableCurlVersion(info->version_num);
}

}  // namespace

bool IsUsableCurlVersion(unsigned versionNumber) { return versionNumber >= kOldestUsableCurl; }

std::optional<CurlLibrary> LoadCurlLibrary(const char* fileName) {
  // Local symbols: nothing else in the process binds to what libcurl brings.
  LibraryHandle library(dlopen(fileName, RTLD_NOW | RTLD_LOCAL));
  if (!library) return std::nullopt;
  CurlLibrary curl{};
  // The version check runs first, so a library that is too old is refused before its other entry
  // points are looked up.
  if (!IsUsable(library.get()) || !ResolveAll(library.get(), curl)) return std::nullopt;
  // The library stays loaded for the life of the process, like the handle made from it.
  library.release();
  return curl;
}

}  // namespace chatmock::pictures
