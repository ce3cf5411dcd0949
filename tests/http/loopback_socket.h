#pragma once

#include <chrono>

#include "tests/http/socket_handle.h"

namespace chatmock::pictures::loopback {

// A TCP socket bound to 127.0.0.1 on a port the system picks, not yet listening.
SocketHandle BoundLoopbackSocket();
int LocalPort(const SocketHandle& socket);
// Waits up to `wait` for bytes or a connection to read; false on time-out or error.
bool Readable(const SocketHandle& socket, std::chrono::milliseconds wait);

}  // namespace chatmock::pictures::loopback
