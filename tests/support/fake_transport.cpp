/*
 * Routes the core's HTTP fetches to the FakeTransport constructed last: the constructor stores it
 * in a static pointer and installs the static Fetch, and the destructor clears both. Fetch records
 * the address, tells the watch, then hands out the scripted replies in order, and nullopt once
 * they run out.
 */
#include "tests/support/fake_transport.h"

#include <utility>

#include "pictures/http_get_bytes.h"

namespace chatmock::testing_support {
namespace {

// The transport is a plain function: it finds its script here.
FakeTransport*& Installed() {
  static FakeTransport* installed = nullptr;
  return installed;
}

}  // namespace

FakeReply BodyOf(std::string_view bytes) { return std::vector<std::uint8_t>(bytes.begin(), bytes.end()); }

FakeTransport::FakeTransport(FetchWatch watch) : watch_(std::move(watch)) {
  Installed() = this;
  SetHttpTransport(&FakeTransport::Fetch);
}

FakeTransport::~FakeTransport() {
  SetHttpTransport(nullptr);
  Installed() = nullptr;
}

FakeReply FakeTransport::Fetch(std::string_view address) {
  FakeTransport& self = *Installed();
  self.addresses_.emplace_back(address);
  if (self.watch_) self.watch_(self.addresses_.back());
  if (self.answered_ == self.replies_.size()) return std::nullopt;
  return self.replies_[self.answered_++];
}

}  // namespace chatmock::testing_support
