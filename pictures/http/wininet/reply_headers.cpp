#include "pictures/http/wininet/reply_headers.h"

#include <algorithm>
#include <string_view>

#include "pictures/http/content_length.h"

namespace chatmock::pictures {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::optional<std::string> QueryHeaderText(const WinInetLibrary& api, HINTERNET request, DWORD info) {
  // The first call asks for the size: WinINet answers with ERROR_INSUFFICIENT_BUFFER and the bytes it needs,
  // terminator included. The header may not grow between the calls, but a second refusal still ends here.
  DWORD size = 0;
  if (api.httpQueryInfo(request, info, nullptr, &size, nullptr) || GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
    return std::nullopt;
  }
  std::string text(size, '\0');
  if (!api.httpQueryInfo(request, info, text.data(), &size, nullptr)) return std::nullopt;
  text.resize(std::min<std::size_t>(size, text.size()));
  return text;
}

std::optional<std::string> QueryContentLengthText(const WinInetLibrary& api, HINTERNET request) {
  char text[kContentLengthTextBytes] = {};
  DWORD size = sizeof text;
  if (!api.httpQueryInfo(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) return std::nullopt;
  return std::string(text, std::min<std::size_t>(size, sizeof text - 1));
}

DWORD QueryStatusCode(const WinInetLibrary& api, HINTERNET request) {
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!api.httpQueryInfo(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) return 0;
  return status;
}

bool FeedReplyHead(const WinInetLibrary& api, HINTERNET request, ResponseSink& sink) {
  const std::optional<std::string> head = QueryHeaderText(api, request, HTTP_QUERY_RAW_HEADERS_CRLF);
  if (!head) return false;
  std::string_view rest = *head;
  while (!rest.empty()) {
    const std::size_t end = rest.find(kLineEnd);
    const std::size_t lineBytes = end == std::string_view::npos ? rest.size() : end + kLineEnd.size();
    const std::string_view line = rest.substr(0, lineBytes);
    if (line == kLineEnd) break;  // the blank line that ends the head
    if (!sink.AcceptHeaderLine(line)) return false;
    rest.remove_prefix(lineBytes);
  }
  return true;
}

}  // namespace chatmock::pictures
