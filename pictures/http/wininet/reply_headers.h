#pragma once

#include <optional>
#include <string>

#include "pictures/http/response_sink.h"
#include "pictures/http/wininet/internet_handle.h"

namespace chatmock::pictures {

// A header of the reply to a sent request as text (HTTP_QUERY_LOCATION, ...), of any length;
// nullopt when the reply has none.
std::optional<std::string> QueryHeaderText(const WinInetLibrary& api, HINTERNET request, DWORD info);

// The Content-Length value as read into a buffer of kContentLengthTextBytes; nullopt when the reply has
// none or it does not fit. Feed it to AnnouncedLength.
std::optional<std::string> QueryContentLengthText(const WinInetLibrary& api, HINTERNET request);

// The reply's status code; 0 when WinINet cannot tell it.
DWORD QueryStatusCode(const WinInetLibrary& api, HINTERNET request);

// Hands the sink the reply's head line by line, status line first, as it arrived. False when the head
// cannot be read or the sink refuses it.
bool FeedReplyHead(const WinInetLibrary& api, HINTERNET request, ResponseSink& sink);

}  // namespace chatmock::pictures
