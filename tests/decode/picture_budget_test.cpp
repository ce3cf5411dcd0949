/*
 * Tests PictureBudget, which grants byte reservations against a fixed capacity as move-only Lease
 * objects. A lease's bytes come back when it is destroyed or overwritten. The last test also
 * checks the capacity of the process-wide SharedPictureBudget.
 */
#include "pictures/decode/picture_budget.h"

#include <gtest/gtest.h>

namespace chatmock::pictures {
namespace {

TEST(PictureBudgetTest, LeasesUpToTheCapacityAndNoFurther) {
  PictureBudget budget(100);
  std::optional<PictureBudget::Lease> first = budget.Reserve(60);
  ASSERT_TRUE(first.has_value());
  // 60 + 41 = 101 is over the capacity of 100, and a refused reservation holds nothing.
  EXPECT_FALSE(budget.Reserve(41).has_value());
  EXPECT_EQ(budget.Held(), 60u);
  std::optional<PictureBudget::Lease> second = budget.Reserve(40);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(budget.Available(), 0u);
  EXPECT_FALSE(budget.Reserve(1).has_value());
  // A reservation of zero bytes succeeds even when the budget is full.
  EXPECT_TRUE(budget.Reserve(0).has_value());
}

TEST(PictureBudgetTest, AskingForMoreThanTheWholeNeverWraps) {
  PictureBudget budget(100);
  const std::optional<PictureBudget::Lease> some = budget.Reserve(10);
  // Adding SIZE_MAX to the 10 already held would wrap to 9, and SIZE_MAX - 5 would wrap to 4. Both
  // must be refused.
  EXPECT_FALSE(budget.Reserve(SIZE_MAX).has_value());
  EXPECT_FALSE(budget.Reserve(SIZE_MAX - 5).has_value());
  EXPECT_EQ(budget.Held(), 10u);
}

TEST(PictureBudgetTest, LeaseGivesItsBytesBackOnceWhenItGoes) {
  PictureBudget budget(100);
  {
    std::optional<PictureBudget::Lease> lease = budget.Reserve(70);
    ASSERT_TRUE(lease.has_value());
    PictureBudget::Lease moved = std::move(*lease);
    lease.reset();  // the moved-from lease holds nothing
    EXPECT_EQ(budget.Held(), 70u);
    EXPECT_EQ(moved.Bytes(), 70u);
    PictureBudget::Lease other = std::move(*budget.Reserve(20));
    other = std::move(moved);  // gives the 20 back, takes over the 70
    EXPECT_EQ(budget.Held(), 70u);
  }
  // Leaving the scope destroyed both leases, and the whole 100 bytes are free again.
  EXPECT_EQ(budget.Held(), 0u);
  EXPECT_TRUE(budget.Reserve(100).has_value());
}

TEST(PictureBudgetTest, SharedBudgetHoldsTheLargestCanvasAlone) {
  EXPECT_EQ(SharedPictureBudget().Capacity(), kPictureBudgetBytes);
  // That comes to 268,435,456 bytes.
  EXPECT_EQ(kPictureBudgetBytes, std::size_t{16384} * 4096 * 4);
}

}  // namespace
}  // namespace chatmock::pictures
