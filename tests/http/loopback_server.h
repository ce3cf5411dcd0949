#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/http/loopback_peer.h"
#include "tests/http/socket_handle.h"

namespace chatmock::pictures::loopback {

// How long a server runs and how many connections it serves at most,
// whatever its handler does.
struct ServerLimits {
  int maxConnections = 0;
  std::chrono::milliseconds lifetime{0};
};

// Given each accepted connection, whose request the server has already
// read, and the connection's 0-based index.
using ConnectionHandler = std::function<void(Peer& peer, int connectionIndex)>;

// An HTTP server on 127.0.0.1 with an ephemeral port. Its thread accepts
// connections one after another, records each request and hands the
// connection to the handler. Once the limits are reached or it is stopped,
// it records the connections still waiting to be accepted and closes its
// port, so later ones are refused.
class LoopbackServer {
 public:
  LoopbackServer(ConnectionHandler handler, ServerLimits limits);
  ~LoopbackServer();

  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by path.
  std::string Url(std::string_view path = {}) const;

  // Ends the running handler and waits for the thread.
  void Stop();
  // Every request read so far, raw, one per connection in order.
  std::vector<std::string> Requests() const;

 private:
  void Serve();
  void TakeWaitingConnections();
  void Record(std::string request);

  ConnectionHandler handler_;
  int maxConnections_;
  SocketHandle listener_;
  int port_ = 0;
  StopCondition stop_;
  mutable std::mutex logMutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace chatmock::pictures::loopback
