#pragma once

#include <windows.h>
#include <wininet.h>

#include <memory>
#include <type_traits>

namespace chatmock::pictures {

struct InternetHandleClose {
  void operator()(HINTERNET handle) const { InternetCloseHandle(handle); }
};

// Owns one WinINet handle (client, connection or request) and closes it when it goes.
using InternetHandle = std::unique_ptr<std::remove_pointer_t<HINTERNET>, InternetHandleClose>;

}  // namespace chatmock::pictures
