#include "tests/http/loopback_peer.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>

#include "tests/http/loopback_socket.h"

namespace chatmock::pictures::loopback {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr milliseconds kPollSlice{20};
constexpr milliseconds kRequestTimeout{2000};
// A blocked send gives up after this long, so a client that stops reading cannot hold the thread.
constexpr time_t kSendTimeoutSeconds = 2;
constexpr std::size_t kMaxRequestBytes = 64 * 1024;
constexpr std::size_t kReadChunk = 4096;
constexpr std::string_view kEndOfHeaders = "\r\n\r\n";

}  // namespace

Peer::Peer(SocketHandle connection, const StopCondition& stop) : connection_(std::move(connection)), stop_(stop) {
  timeval timeout{kSendTimeoutSeconds, 0};
  ::setsockopt(connection_.Get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

// A GET carries nothing after its headers.
std::string Peer::ReadRequest() {
  std::string request;
  const auto giveUp = steady_clock::now() + kRequestTimeout;
  char chunk[kReadChunk];
  while (request.find(kEndOfHeaders) == std::string::npos && request.size() < kMaxRequestBytes &&
         steady_clock::now() < giveUp && !Stopping()) {
    if (!Readable(connection_, kPollSlice)) continue;
    const ssize_t received = ::recv(connection_.Get(), chunk, sizeof chunk, 0);
    if (received <= 0) break;
    request.append(chunk, static_cast<std::size_t>(received));
  }
  return request;
}

bool Peer::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    if (Stopping()) return false;
    const ssize_t sent = ::send(connection_.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool Peer::Wait(milliseconds duration) {
  const auto end = steady_clock::now() + duration;
  char discard[kReadChunk];
  while (steady_clock::now() < end) {
    // The client is looked at before a stop is heeded: a test that asks for
    // the stop right after its client hung up must still see that it did.
    if (Readable(connection_, Stopping() ? milliseconds{0} : kPollSlice)) {
      const ssize_t received = ::recv(connection_.Get(), discard, sizeof discard, MSG_DONTWAIT);
      if (received == 0 || (received < 0 && errno != EAGAIN && errno != EINTR)) {
        clientLeft_ = true;
        return false;
      }
    }
    if (Stopping()) return false;
  }
  return true;
}

void Peer::FinishSending() { ::shutdown(connection_.Get(), SHUT_WR); }

void Peer::ResetOnClose() {
  linger abortive{1, 0};
  ::setsockopt(connection_.Get(), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
}

}  // namespace chatmock::pictures::loopback
