#include "transcript/win32/rich_edit_stream.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>

namespace chatmock {
namespace {

constexpr DWORD kContinue = 0;

DWORD CALLBACK AppendBytes(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
  auto& bytes = *reinterpret_cast<std::string*>(cookie);
  const LONG taken = std::max<LONG>(count, 0);
  bytes.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(taken));
  *done = taken;
  return kContinue;
}

// Hands out what is left, as much as the control asks for at a time.
DWORD CALLBACK GiveBytes(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
  auto& rest = *reinterpret_cast<std::string_view*>(cookie);
  const std::size_t given = std::min(rest.size(), static_cast<std::size_t>(std::max<LONG>(count, 0)));
  if (given > 0) std::memcpy(buffer, rest.data(), given);
  rest.remove_prefix(given);
  *done = static_cast<LONG>(given);
  return kContinue;
}

}  // namespace

std::string StreamOutBytes(HWND box, UINT format) {
  std::string bytes;
  EDITSTREAM stream{};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&bytes);
  stream.pfnCallback = &AppendBytes;
  SendMessageA(box, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
  return bytes;
}

void StreamInBytes(HWND box, UINT format, std::string_view bytes) {
  EDITSTREAM stream{};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&bytes);
  stream.pfnCallback = &GiveBytes;
  SendMessageA(box, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
}

}  // namespace chatmock
