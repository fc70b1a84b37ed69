/*
 * Checks the log sink slot: with no sink installed a level does not count as enabled, and an
 * installed sink gets no report below its minimum.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log.hpp"

namespace {

TEST(LogSlot, EmptySlotDropsEverything) {
  support::reset_log_sink();
  EXPECT_FALSE(support::log_enabled(4));
  support::log(4, "nowhere");
}

TEST(LogSlot, ReportsBelowTheMinimumLevelAreDropped) {
  std::vector<std::pair<int, std::string>> seen;
  support::install_log_sink(2, [&](std::uint8_t level, std::string_view m) { seen.emplace_back(level, std::string(m)); });
  EXPECT_FALSE(support::log_enabled(1));
  EXPECT_TRUE(support::log_enabled(2));
  support::log(1, "detail");
  support::log(4, "bad");
  // The sink holds seen by reference, so it is removed before seen goes away.
  support::reset_log_sink();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (std::pair<int, std::string>{4, "bad"}));
}

} // namespace
