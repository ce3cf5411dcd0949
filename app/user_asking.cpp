/*
 * Keeps a process-wide test seam. While a test's asking is set, AskingOr returns it and records
 * the platform asking it stands in for.
 */
#include "app/user_asking.h"

namespace chatmock {
namespace {

struct TestSeam {
  UserAsking* asking = nullptr;
  UserAsking* replaced = nullptr;
};

TestSeam& Seam() {
  static TestSeam seam;
  return seam;
}

}  // namespace

// For example, what "A", name "b" and reason "C" give A“b”：C.
std::string MessageAboutFile(std::string_view what, std::string_view name, std::string_view reason) {
  std::string text(what);
  text.append("“").append(name).append("”：").append(reason);
  return text;
}

// Setting a new asking also clears any replaced asking that was recorded earlier.
void SetUserAskingForTesting(UserAsking* asking) { Seam() = TestSeam{asking, nullptr}; }

UserAsking& AskingOr(UserAsking& platform) {
  if (Seam().asking == nullptr) return platform;
  Seam().replaced = &platform;
  return *Seam().asking;
}

UserAsking* ReplacedAskingForTesting() { return Seam().replaced; }

}  // namespace chatmock
