#pragma once
// The HTTP transport of the core, answered from a script: installed for as
// long as it lives, it notes every address it is asked for and answers the
// fetches in order with the replies it was given, then with a failure.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chatmock::testing_support {

// A body, or nullopt for a fetch that failed.
using FakeReply = std::optional<std::vector<std::uint8_t>>;

FakeReply BodyOf(std::string_view bytes);

class FakeTransport {
 public:
  // Told of every fetch as it starts, so that a test can see it among other steps.
  using FetchWatch = std::function<void(const std::string& address)>;
  explicit FakeTransport(FetchWatch watch = {});
  ~FakeTransport();
  FakeTransport(const FakeTransport&) = delete;
  FakeTransport& operator=(const FakeTransport&) = delete;

  void Reply(FakeReply reply) { replies_.push_back(std::move(reply)); }
  const std::vector<std::string>& Addresses() const { return addresses_; }

 private:
  static FakeReply Fetch(std::string_view address);

  FetchWatch watch_;
  std::vector<FakeReply> replies_;
  std::size_t answered_ = 0;
  std::vector<std::string> addresses_;
};

}  // namespace chatmock::testing_support
