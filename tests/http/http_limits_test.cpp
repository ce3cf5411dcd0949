// The fetch's limits as the user is promised them: connect within 10 s,
// end a transfer that receives nothing for 10 s, end any fetch after 20 s,
// and take no body over 16 MiB. Both transports take their defaults from here.

#include <gtest/gtest.h>

#include "pictures/http/http_get.h"

namespace chatmock::pictures {
namespace {

TEST(HttpLimitsTest, ProductionLimitsAreTheStatedOnes) {
  const HttpLimits production;
  EXPECT_EQ(production.connectTimeoutMs, 10'000);
  EXPECT_EQ(production.stallTimeoutMs, 10'000);
  EXPECT_EQ(production.totalTimeoutMs, 20'000);
  EXPECT_EQ(production.maxBodyBytes, 16u * 1024 * 1024);
}

}  // namespace
}  // namespace chatmock::pictures
