#pragma once

#include <curl/curl.h>

#include <optional>

namespace chatmock::pictures {

// The file the fetch loads libcurl from; Debian's libcurl4 package provides it.
inline constexpr char kCurlFileName[] = "libcurl.so.4";

// The oldest libcurl that knows every option a fetch sets: CURLOPT_PROTOCOLS_STR and
// CURLOPT_REDIR_PROTOCOLS_STR came with 7.85.0. An older one would turn every fetch into a silent
// failure of curl_easy_setopt, so it does not count as loaded.
inline constexpr unsigned kOldestUsableCurl = 0x075500;

// The few libcurl entry points a fetch uses, loaded from the shared library
// at the first fetch rather than linked: libcurl brings two dozen libraries
// (TLS, Kerberos, LDAP, SSH...) whose loading and relocation would otherwise
// slow every start and stay resident in a window that may never fetch.
struct CurlLibrary {
  CURLcode (*globalInit)(long flags);
  void (*globalCleanup)();
  CURL* (*easyInit)();
  void (*easyCleanup)(CURL* handle);
  CURLcode (*easySetopt)(CURL* handle, CURLoption option, ...);
  CURLcode (*easyPerform)(CURL* handle);
};

// True when a libcurl of this version number (0xXXYYZZ) knows every option a fetch sets.
bool IsUsableCurlVersion(unsigned versionNumber);

// Loads libcurl from fileName, found the way dlopen finds it. nullopt when the file cannot be loaded,
// lacks an entry point or is older than kOldestUsableCurl; nothing stays loaded then, and a later call
// tries afresh. A library that loads stays loaded for the life of the process.
std::optional<CurlLibrary> LoadCurlLibrary(const char* fileName = kCurlFileName);

}  // namespace chatmock::pictures
