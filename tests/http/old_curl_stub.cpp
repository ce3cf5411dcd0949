// A shared library with libcurl's entry points that says it is libcurl 7.29.0: everything a loader
// resolves is there, so only the version can make the load fail.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace {

constexpr unsigned kStubVersion = 0x071D00;
constexpr char kStubVersionText[] = "7.29.0";

curl_version_info_data MakeInfo() {
  curl_version_info_data info{};
  info.age = CURLVERSION_FIRST;
  info.version = kStubVersionText;
  info.version_num = kStubVersion;
  return info;
}

}  // namespace

extern "C" {

curl_version_info_data* curl_version_info(CURLversion) {
  static curl_version_info_data info = MakeInfo();
  return &info;
}
CURLcode curl_global_init(long) { return CURLE_OK; }
void curl_global_cleanup() {}
CURL* curl_easy_init() { return nullptr; }
void curl_easy_cleanup(CURL*) {}
CURLcode curl_easy_setopt(CURL*, CURLoption, ...) { return CURLE_UNKNOWN_OPTION; }
CURLcode curl_easy_perform(CURL*) { return CURLE_FAILED_INIT; }

}  // extern "C"
