#include "tests/http/loopback_server.h"

#include <sys/socket.h>

#include <stdexcept>

#include "tests/http/loopback_socket.h"

namespace chatmock::pictures::loopback {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr milliseconds kPollSlice{20};
constexpr int kBacklog = 64;
// What a connection left waiting has sent is read as it stands, without waiting for more.
constexpr std::size_t kWaitingRequestBytes = 4096;

SocketHandle ListeningLoopbackSocket() {
  SocketHandle socket = BoundLoopbackSocket();
  if (::listen(socket.Get(), kBacklog) != 0) throw std::runtime_error("listen() failed");
  return socket;
}

}  // namespace

LoopbackServer::LoopbackServer(ConnectionHandler handler, ServerLimits limits)
    : handler_(std::move(handler)),
      maxConnections_(limits.maxConnections),
      listener_(ListeningLoopbackSocket()),
      port_(LocalPort(listener_)),
      stop_(steady_clock::now() + limits.lifetime) {
  thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() { Stop(); }

std::string LoopbackServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackServer::Stop() {
  stop_.Request();
  if (thread_.joinable()) thread_.join();
}

std::vector<std::string> LoopbackServer::Requests() const {
  const std::lock_guard lock(logMutex_);
  return requests_;
}

void LoopbackServer::Record(std::string request) {
  const std::lock_guard lock(logMutex_);
  requests_.push_back(std::move(request));
}

void LoopbackServer::Serve() {
  try {
    for (int served = 0; served < maxConnections_ && !stop_.Reached();) {
      if (!Readable(listener_, kPollSlice)) continue;
      SocketHandle connection(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
      if (!connection.Valid()) continue;
      Peer peer(std::move(connection), stop_);
      Record(peer.ReadRequest());
      handler_(peer, served);
      ++served;
    }
    TakeWaitingConnections();
  } catch (...) {
    // Out of memory in a test helper: the client sees a dead server and the test judges that.
  }
  listener_ = SocketHandle();
}

// A client may have connected after the loop's last look; its request counts too.
void LoopbackServer::TakeWaitingConnections() {
  while (Readable(listener_, milliseconds{0})) {
    SocketHandle waiting(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!waiting.Valid()) break;
    std::string request(kWaitingRequestBytes, '\0');
    const ssize_t received = ::recv(waiting.Get(), request.data(), request.size(), 0);
    request.resize(received > 0 ? static_cast<std::size_t>(received) : 0);
    Record(std::move(request));
  }
}

}  // namespace chatmock::pictures::loopback
