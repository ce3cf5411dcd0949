#include "app/out_of_memory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "app/values.h"

namespace chatmock {
namespace {

std::terminate_handler g_terminateBefore = nullptr;
// Larger allocations fail at once; SIZE_MAX outside tests.
std::atomic<std::size_t> g_largestAllocation{SIZE_MAX};

[[noreturn]] void TerminateOnUncaughtException() {
  if (const std::exception_ptr uncaught = std::current_exception()) {
    try {
      std::rethrow_exception(uncaught);
    } catch (const std::bad_alloc& failure) {
      ReportOutOfMemory(failure);
    } catch (...) {
      // Not ours to report: the handler before decides.
    }
  }
  if (g_terminateBefore != nullptr) g_terminateBefore();
  std::abort();
}

}  // namespace

const char* OutOfMemory::what() const noexcept { return "out of memory"; }

std::optional<std::size_t> FailedAllocationSize(const std::bad_alloc& failure) {
  if (const auto* sized = dynamic_cast<const OutOfMemory*>(&failure)) return sized->Bytes();
  return std::nullopt;
}

void ReportOutOfMemory(const std::bad_alloc& failure) {
  ReportAllocationFailure(FailedAllocationSize(failure));
}

void FailAllocationsAboveForTesting(std::optional<std::size_t> bytes) {
  g_largestAllocation.store(bytes.value_or(SIZE_MAX), std::memory_order_relaxed);
}

void ReportUncaughtOutOfMemory() {
  const std::terminate_handler before = std::set_terminate(&TerminateOnUncaughtException);
  // A second call must not make the handler its own predecessor.
  if (before != &TerminateOnUncaughtException) g_terminateBefore = before;
}

}  // namespace chatmock

// The replaceable allocation functions of the whole process, so that a
// failure says its size. The rest is what the standard library does: malloc,
// the new-handler loop, and the nothrow forms built on the throwing ones.
// Every form that hands out malloc's memory is paired with a delete that
// gives it back to free, so no pairing of new and delete can mismatch.

namespace {

void* AllocateOrThrow(std::size_t bytes) {
  if (bytes > chatmock::g_largestAllocation.load(std::memory_order_relaxed)) throw chatmock::OutOfMemory(bytes);
  const std::size_t asked = bytes == 0 ? 1 : bytes;
  for (;;) {
    if (void* block = std::malloc(asked)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw chatmock::OutOfMemory(bytes);
    handler();
  }
}

void* AllocateOrNull(std::size_t bytes) noexcept {
  try {
    return AllocateOrThrow(bytes);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t bytes) { return AllocateOrThrow(bytes); }
void* operator new[](std::size_t bytes) { return AllocateOrThrow(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  return AllocateOrNull(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return AllocateOrNull(bytes);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
