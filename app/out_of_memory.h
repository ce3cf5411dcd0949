#pragma once
// Running out of memory anywhere ends like a value block that cannot be
// allocated: the allocation failure report, which says how many bytes could
// not be had, and no abort.
//
// The program's operator new throws OutOfMemory, a bad_alloc that knows the
// size it asked for; a bad_alloc from elsewhere (Qt's containers allocate
// with malloc) does not, and is reported without a size.

#include <cstddef>
#include <new>
#include <optional>

namespace chatmock {

class OutOfMemory : public std::bad_alloc {
 public:
  explicit OutOfMemory(std::size_t bytes) noexcept : bytes_(bytes) {}
  std::size_t Bytes() const noexcept { return bytes_; }
  const char* what() const noexcept override;

 private:
  std::size_t bytes_;
};

// The size the failed allocation asked for, when the failure carries it.
std::optional<std::size_t> FailedAllocationSize(const std::bad_alloc& failure);

// Hands the failure to the allocation failure report; does not return.
[[noreturn]] void ReportOutOfMemory(const std::bad_alloc& failure);

// Makes a bad_alloc that nothing catches, and that therefore reaches
// std::terminate, end in the allocation failure report; any other reason
// for std::terminate goes on to the handler installed before.
void ReportUncaughtOutOfMemory();

// Tests make every allocation through the program's operator new of more
// than `bytes` fail as if the system had no memory left for it, without
// asking for that much; none lets every allocation through again.
void FailAllocationsAboveForTesting(std::optional<std::size_t> bytes);

}  // namespace chatmock
