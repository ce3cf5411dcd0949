#pragma once

#include <new>
#include <utility>

// A picture from elsewhere may need more memory than the process can get,
// even within the size caps: a 32-bit process runs out of address space
// long before the machine runs out of memory. Such a picture is none, as a
// damaged one is, and the program goes on. The failed allocation becomes a
// value where the work on a picture starts, so that it never reaches the
// fatal path that the program's own allocations take.
namespace chatmock::pictures {

template <typename Result, typename Work>
Result OrWhenAllocationFails(Result fallback, Work&& work) noexcept {
  try {
    return std::forward<Work>(work)();
  } catch (const std::bad_alloc&) {
    return fallback;
  }
}

}  // namespace chatmock::pictures
