#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>

#include "tests/http/socket_handle.h"

namespace chatmock::pictures::loopback {

// When a loopback server's connections must end: it was told to stop, or
// its lifetime is over.
class StopCondition {
 public:
  explicit StopCondition(std::chrono::steady_clock::time_point deadline) : deadline_(deadline) {}
  void Request() { requested_ = true; }
  bool Reached() const { return requested_ || std::chrono::steady_clock::now() >= deadline_; }

 private:
  std::atomic<bool> requested_{false};
  std::chrono::steady_clock::time_point deadline_;
};

// One accepted connection as the server's handler sees it. Every call
// returns early once the server's stop condition is reached, so no handler
// outlives its server.
class Peer {
 public:
  Peer(SocketHandle connection, const StopCondition& stop);

  // The request up to the blank line after its headers, or what came before
  // the client went quiet ("" when nothing came in time).
  std::string ReadRequest();
  // False when the client has gone, a send stayed blocked too long, or the server stops.
  bool Send(std::string_view bytes);
  // Waits, watching the client. False when it hung up or the server stops.
  bool Wait(std::chrono::milliseconds duration);
  // Whether some Wait ended because the client hung up.
  bool ClientLeft() const { return clientLeft_; }
  // Sends the FIN now: request bytes left unread cannot turn the close into a reset.
  void FinishSending();
  // The close that ends this connection will be a reset instead of a FIN.
  void ResetOnClose();
  bool Stopping() const { return stop_.Reached(); }

 private:
  SocketHandle connection_;
  const StopCondition& stop_;
  bool clientLeft_ = false;
};

}  // namespace chatmock::pictures::loopback
