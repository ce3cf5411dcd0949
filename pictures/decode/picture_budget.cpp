/*
 * Tracks the bytes held against a fixed capacity with one atomic counter. Reserve adds to the
 * counter through a compare-exchange loop, and each Lease subtracts its own bytes once, when it is
 * destroyed or assigned over. A moved-from lease is left empty, so it gives nothing back.
 */
#include "pictures/decode/picture_budget.h"

#include <utility>

namespace chatmock::pictures {

PictureBudget::Lease::Lease(Lease&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

PictureBudget::Lease& PictureBudget::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    GiveBack();
    budget_ = std::exchange(other.budget_, nullptr);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

PictureBudget::Lease::~Lease() { GiveBack(); }

void PictureBudget::Lease::GiveBack() {
  if (budget_ != nullptr) budget_->held_.fetch_sub(bytes_);
  budget_ = nullptr;
  bytes_ = 0;
}

std::optional<PictureBudget::Lease> PictureBudget::Reserve(std::size_t bytes) {
  std::size_t held = held_.load();
  do {
    // Comparing against capacity_ - held, rather than adding held + bytes, keeps a huge request
    // from wrapping. A failed exchange reloads held, and the check runs again on the new value.
    if (bytes > capacity_ - held) return std::nullopt;
  } while (!held_.compare_exchange_weak(held, held + bytes));
  return Lease(this, bytes);
}

std::size_t PictureBudget::Available() const { return capacity_ - held_.load(); }

PictureBudget& SharedPictureBudget() {
  static PictureBudget budget(kPictureBudgetBytes);
  return budget;
}

}  // namespace chatmock::pictures
