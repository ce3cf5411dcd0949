#pragma once

#include <memory>
#include <type_traits>

#include "pictures/http/wininet/wininet_library.h"

namespace chatmock::pictures {

struct InternetHandleClose {
  decltype(&::InternetCloseHandle) close = nullptr;
  void operator()(HINTERNET handle) const { close(handle); }
};

// Owns one WinINet handle (client, connection or request) and closes it when it goes.
using InternetHandle = std::unique_ptr<std::remove_pointer_t<HINTERNET>, InternetHandleClose>;

// Takes ownership of a handle the library gave; an empty one when it gave none.
inline InternetHandle OwnInternetHandle(const WinInetLibrary& api, HINTERNET handle) {
  return InternetHandle(handle, InternetHandleClose{api.internetCloseHandle});
}

}  // namespace chatmock::pictures
