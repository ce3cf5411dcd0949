/*
 * Hands handler fetches to the transport the shell installed. An empty address, no transport, a
 * failed fetch or an empty body all give a null byte value.
 */
#include "pictures/http_get_bytes.h"

namespace chatmock {
namespace {

HttpTransport& Transport() {
  static HttpTransport transport = nullptr;
  return transport;
}

}  // namespace

void SetHttpTransport(HttpTransport transport) { Transport() = transport; }

ByteValue HttpGetBytes(TextRef address) {
  if (address.Data() == nullptr || *address.Data() == '\0') return ByteValue();
  if (Transport() == nullptr) return ByteValue();
  const auto body = Transport()(address.Data());
  if (!body || body->empty()) return ByteValue();
  return ByteValue::Copy(*body);
}

}  // namespace chatmock
