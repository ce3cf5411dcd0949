#pragma once
// While one lives, every allocation through the program's operator new of
// more than the given bytes fails as the system's would when out of memory,
// so a suite can reach those paths without taking the memory itself.

#include <cstddef>

#include "app/out_of_memory.h"

namespace chatmock::testing_support {

class AllocationsFailAbove {
 public:
  explicit AllocationsFailAbove(std::size_t bytes) { FailAllocationsAboveForTesting(bytes); }
  ~AllocationsFailAbove() { FailAllocationsAboveForTesting(std::nullopt); }
  AllocationsFailAbove(const AllocationsFailAbove&) = delete;
  AllocationsFailAbove& operator=(const AllocationsFailAbove&) = delete;
};

}  // namespace chatmock::testing_support
