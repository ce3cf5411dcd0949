/*
 * Scripted loopback servers for fetch tests: ScriptedServer hands each connection index to Play,
 * which sends that connection's script steps with their pauses and then closes or resets. The
 * scripts are checked and stored before server_'s thread starts. Finish stops that thread and
 * returns its requests with the flag Play sets when a client leaves during a pause. RefusingPort
 * and Reply supply a port that refuses connections and the bytes of one reply.
 */
#include "tests/http/scripted_server.h"

#include <algorithm>
#include <stdexcept>

#include "tests/http/loopback_socket.h"

namespace chatmock::pictures::loopback {
namespace {

// Runs in the member initializers, so an empty list throws before server_ starts a thread. It also
// guarantees the size() - 1 in Play.
std::vector<ConnectionScript> NonEmpty(std::vector<ConnectionScript> scripts) {
  if (scripts.empty()) throw std::invalid_argument("a server needs at least one script");
  return scripts;
}

}  // namespace

ScriptedServer::ScriptedServer(std::vector<ConnectionScript> scripts)
    : scripts_(NonEmpty(std::move(scripts))),
      server_([this](Peer& peer, int connectionIndex) { Play(peer, connectionIndex); }, kLimits) {}

void ScriptedServer::Play(Peer& peer, int connectionIndex) {
  const ConnectionScript& script =
      scripts_[std::min<std::size_t>(static_cast<std::size_t>(connectionIndex), scripts_.size() - 1)];
  for (const ReplyStep& step : script.steps) {
    if (!peer.Send(step.bytes)) return;
    // A pause can end early for other reasons too; only the client hanging up is recorded.
    if (!peer.Wait(step.pauseAfter)) {
      if (peer.ClientLeft()) clientLeftDuringPause_ = true;
      return;
    }
  }
  // The ending is applied only after every step was sent and waited out.
  if (script.ending == Ending::kReset) {
    peer.ResetOnClose();
  } else {
    peer.FinishSending();
  }
}

ServerLog ScriptedServer::Finish() {
  // Stopping first means no handler is still running while the flag and requests are read.
  server_.Stop();
  return ServerLog{server_.Requests(), clientLeftDuringPause_};
}

// Bound but never listening, so the port is held and connections to it are refused.
RefusingPort::RefusingPort() : socket_(BoundLoopbackSocket()), port_(LocalPort(socket_)) {}

// Headers must already end in CR LF. Reply("HTTP/1.0 200 OK", "Content-Length: 2\r\n", "hi") gives
// "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhi".
std::string Reply(std::string_view statusLine, std::string_view headers, std::string_view body) {
  return std::string(statusLine) + "\r\n" + std::string(headers) + "\r\n" + std::string(body);
}

}  // namespace chatmock::pictures::loopback
