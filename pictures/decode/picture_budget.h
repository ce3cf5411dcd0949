#pragma once

#include <atomic>
#include <cstddef>
#include <optional>

// One bound on the decoded pixels that all picture controls hold together,
// so that a few hostile pictures (each within the per-picture size cap)
// cannot add up to gigabytes.
namespace chatmock::pictures {

// A 16384 x 4096 canvas alone takes 256 MiB: the largest picture allowed
// fits only while nothing else is held.
inline constexpr std::size_t kPictureBudgetBytes = std::size_t{256} * 1024 * 1024;

class PictureBudget {
 public:
  // Bytes taken from a budget, given back when the lease goes away.
  class Lease {
   public:
    Lease() = default;
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&& other) noexcept;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease();

    std::size_t Bytes() const { return bytes_; }

   private:
    friend class PictureBudget;
    Lease(PictureBudget* budget, std::size_t bytes) : budget_(budget), bytes_(bytes) {}
    void GiveBack();

    PictureBudget* budget_ = nullptr;
    std::size_t bytes_ = 0;
  };

  explicit PictureBudget(std::size_t capacity) : capacity_(capacity) {}
  PictureBudget(const PictureBudget&) = delete;
  PictureBudget& operator=(const PictureBudget&) = delete;

  // No lease when the bytes do not fit next to what is already held.
  std::optional<Lease> Reserve(std::size_t bytes);
  std::size_t Available() const;
  std::size_t Held() const { return held_.load(); }
  std::size_t Capacity() const { return capacity_; }

 private:
  const std::size_t capacity_;
  std::atomic<std::size_t> held_{0};
};

// The budget every picture box draws from.
PictureBudget& SharedPictureBudget();

}  // namespace chatmock::pictures
