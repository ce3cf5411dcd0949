#pragma once

#include <curl/curl.h>

#include "pictures/http/curl/curl_library.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace chatmock::pictures {

// The one libcurl easy handle of the process, with its cookie engine on. The first fetch that manages to
// load libcurl and open the handle makes it; a fetch that finds no libcurl (or one too old) fails alone,
// and the next one tries again. Once open, the handle is kept until the process ends, so the cookies it
// learns and the connections it holds outlive a fetch. A handle must not be driven by two threads at
// once; Lock() serializes its users.
class CurlSession {
 public:
  using Loader = std::function<std::optional<CurlLibrary>()>;

  // The process's session, loading libcurl from kCurlFileName.
  static CurlSession& Instance();

  explicit CurlSession(Loader load);
  ~CurlSession();

  CurlSession(const CurlSession&) = delete;
  CurlSession& operator=(const CurlSession&) = delete;

  // The handle, opened now when no earlier call managed to; nullptr when libcurl cannot be loaded or
  // initialised. Call it with Lock() held.
  CURL* Open();
  // The library behind the handle; only valid while Open() gives a handle.
  const CurlLibrary& Curl() const { return *curl_; }
  std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

 private:
  struct EasyCleanup {
    const CurlLibrary* curl = nullptr;
    void operator()(CURL* handle) const { curl->easyCleanup(handle); }
  };

  bool InitGlobal();
  void OpenHandle();

  Loader load_;
  std::optional<CurlLibrary> curl_;
  bool globalReady_ = false;
  std::unique_ptr<CURL, EasyCleanup> handle_;
  std::mutex mutex_;
};

}  // namespace chatmock::pictures
