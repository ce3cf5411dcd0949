#include "tests/http/loopback_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <stdexcept>

namespace chatmock::pictures::loopback {

SocketHandle BoundLoopbackSocket() {
  SocketHandle socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.Valid()) throw std::runtime_error("socket() failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // the system picks a free port
  if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("bind() to 127.0.0.1 failed");
  }
  return socket;
}

int LocalPort(const SocketHandle& socket) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  // Needed because binding to port 0 leaves the chosen port known only to the system.
  if (::getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("getsockname() failed");
  }
  // sin_port is in network byte order; ntohs turns it into the plain number.
  return ntohs(address.sin_port);
}

bool Readable(const SocketHandle& socket, std::chrono::milliseconds wait) {
  pollfd entry{socket.Get(), POLLIN, 0};
  // poll returns a positive count when readable, 0 on time-out and -1 on error, so only a positive
  // result is true.
  return ::poll(&entry, 1, static_cast<int>(wait.count())) > 0;
}

}  // namespace chatmock::pictures::loopback
