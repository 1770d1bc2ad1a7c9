// A broken engine invariant is reported with its place and the caller goes on safely.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/check.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"

namespace engine {
namespace {

int gFailures = 0;
void CountFailure(const char*, const char*, int) {
  ++gFailures;
}

class CheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFailures = 0;
    log::SetConsole(false);
    SetCheckHandler(&CountFailure);
  }
  void TearDown() override {
    SetCheckHandler(nullptr);
    log::SetConsole(true);
  }
};

struct Slot {};

TEST_F(CheckTest, ADoubleReleaseIsReportedOnceAndLeavesTheTableIntact) {
  SlotTable<Slot> table;
  Slot a, b;
  Handle ha = table.Allocate();
  table.Set(ha, &a);
  table.Release(ha);
  LogCapture log;
  table.Release(ha);  // stale: must not free the slot a second time
  table.Release(ha);
  Handle hb = table.Allocate();
  table.Set(hb, &b);
  Handle hc = table.Allocate();
  EXPECT_NE(hb.index, hc.index);  // the slot was not put on the free list twice
  EXPECT_EQ(table.Get(hb), &b);
  EXPECT_EQ(table.Get(ha), nullptr);
  EXPECT_TRUE(log.Contains("engine check failed: a slot is released once"));
  int lines = 0;
  for (const auto& l : log.Lines()) lines += l.level == LogLevel::Error;
  EXPECT_EQ(lines, 1);
#ifndef NDEBUG
  EXPECT_EQ(gFailures, 2);  // debug builds stop at every failure (here: counted instead)
#else
  EXPECT_EQ(gFailures, 0);
#endif
}

TEST_F(CheckTest, AHeldConditionIsTrueAndSilent) {
  LogCapture log;
  EXPECT_TRUE(BP_CHECK(1 + 1 == 2, "arithmetic"));
  EXPECT_FALSE(BP_CHECK(1 + 1 == 3, "arithmetic is broken"));
  EXPECT_TRUE(log.Contains("arithmetic is broken"));
  EXPECT_TRUE(log.Contains("check_test.cpp"));
}

}  // namespace
}  // namespace engine
