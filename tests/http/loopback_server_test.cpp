// The loopback server's own bounds: the suites that fetch rely on it to end
// whatever a handler does, and to count every connection a client made.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/http/loopback_server.h"
#include "tests/http/socket_handle.h"

namespace chatmock::pictures::loopback {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The exact bytes every client sends. The server must record requests raw for the comparisons with
// recorded requests to hold.
constexpr std::string_view kRequest = "GET /picture HTTP/1.0\r\n\r\n";
// Far longer than any case here needs: reaching it means the server hung.
constexpr milliseconds kHangGuard{10'000};
// Longer than kHangGuard, so a handler waiting this long can only end because the server cuts it
// off. Otherwise ReadToClose times out and the case fails.
constexpr milliseconds kLongWait{60'000};

// A connected client that has sent kRequest; invalid when the connection was refused.
SocketHandle Client(int port) {
  SocketHandle socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  // A refused connection yields a default handle, which callers test with Valid(). The send result
  // is not checked: a lost request shows up in what the server records.
  if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
  ::send(socket.Get(), kRequest.data(), kRequest.size(), MSG_NOSIGNAL);
  return socket;
}

// Everything the server sends until it closes; stops at kHangGuard.
std::string ReadToClose(const SocketHandle& socket) {
  std::string reply;
  const auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
  char chunk[256];
  while (std::chrono::steady_clock::now() < giveUp) {
    pollfd entry{socket.Get(), POLLIN, 0};
    // Polling in 50 ms slices keeps the deadline checked, where a bare recv could block forever.
    if (::poll(&entry, 1, 50) <= 0) continue;
    const ssize_t received = ::recv(socket.Get(), chunk, sizeof chunk, 0);
    // recv gives 0 on an orderly close and a negative count on a reset or error. Either ends the
    // reply, so a reset reads as whatever arrived before it.
    if (received <= 0) return reply;
    reply.append(chunk, static_cast<std::size_t>(received));
  }
  // Only reached once the deadline passed with the connection still open.
  ADD_FAILURE() << "the server never closed the connection";
  return reply;
}

// Polls Requests() every 5 ms until at least count entries exist. Returns false once kHangGuard
// has passed.
bool WaitForRequests(const LoopbackServer& server, std::size_t count) {
  const auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
  while (server.Requests().size() < count) {
    if (std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(milliseconds{5});
  }
  return true;
}

ConnectionHandler SendOk() {
  return [](Peer& peer, int) { peer.Send("ok"); };
}

// With a limit of 2, connections 0 and 1 each get "ok". The third may be refused, or may be queued
// before the port closes; when queued, it must get no bytes, hence the Valid() check.
TEST(LoopbackServerTest, ServesItsConnectionLimitThenAnswersNoMore) {
  LoopbackServer server(SendOk(), {2, seconds{60}});
  for (int i = 0; i < 2; ++i) {
    const SocketHandle client = Client(server.Port());
    ASSERT_TRUE(client.Valid());
    EXPECT_EQ(ReadToClose(client), "ok") << "connection " << i;
  }
  const SocketHandle late = Client(server.Port());
  if (late.Valid()) {
    EXPECT_EQ(ReadToClose(late), "");
  }
  server.Stop();
  // Stop first, so the list no longer grows while it is read.
  EXPECT_EQ(server.Requests().front(), kRequest);
}

TEST(LoopbackServerTest, LifetimeEndsAHandlerThatWouldWaitLonger) {
  // A 200 ms lifetime against a 60 s wait: an empty reply well inside kHangGuard shows the
  // lifetime ended the wait.
  LoopbackServer server([](Peer& peer, int) { peer.Wait(kLongWait); }, {10, milliseconds{200}});
  const SocketHandle client = Client(server.Port());
  ASSERT_TRUE(client.Valid());
  EXPECT_EQ(ReadToClose(client), "");
}

TEST(LoopbackServerTest, StopEndsTheHandlerAndCountsAConnectionStillWaiting) {
  LoopbackServer server([](Peer& peer, int) { peer.Wait(kLongWait); }, {10, seconds{60}});
  const SocketHandle first = Client(server.Port());
  // Ensures the first connection is already accepted and busy, so the second can only sit waiting
  // to be accepted.
  ASSERT_TRUE(WaitForRequests(server, 1));
  const SocketHandle waiting = Client(server.Port());
  ASSERT_TRUE(waiting.Valid());
  std::this_thread::sleep_for(milliseconds{50});  // lets the request reach the waiting socket
  server.Stop();
  const std::vector<std::string> requests = server.Requests();
  // One request from the accepted connection, and one from the waiting connection, recorded while
  // stopping.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1], kRequest);
  EXPECT_EQ(ReadToClose(waiting), "");
}

// Leaving the inner block closes the client, which should make Wait return false with ClientLeft()
// true.
TEST(LoopbackServerTest, ClientLeavingEndsAWaitAndIsNoted) {
  std::atomic<bool> noted{false};
  LoopbackServer server(
      [&noted](Peer& peer, int) {
        if (!peer.Wait(kLongWait)) noted = peer.ClientLeft();
      },
      {1, seconds{60}});
  {
    const SocketHandle client = Client(server.Port());
    ASSERT_TRUE(WaitForRequests(server, 1));
  }
  const auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
  while (!noted && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(milliseconds{5});
  EXPECT_TRUE(noted);
}

}  // namespace
}  // namespace chatmock::pictures::loopback
