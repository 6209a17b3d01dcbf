// Shared set-up of the shell's tests: a running kit (null or offscreen
// video) on the manual clock, in a fresh game folder.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/data_dir_fixture.h"
#include "kit/kit.h"
#include "kit/kit_test.h"

// A game folder with an empty data directory and the kit started on the
// manual clock. With nullVideo false the offscreen renderer draws, so pixels
// can be read back.
class KitSessionTest : public DataDirTest {
 protected:
  void StartKit(bool nullVideo) {
    KitTestSetNullVideo(nullVideo ? 1 : 0);
    KitTestUseManualClock(1);
    KitTestSetClock(1000);
    KitSetWindowed(1);
    ASSERT_EQ(KitStart(), 0);
    started_ = true;
  }
  void TearDown() override {
    if (started_) KitEnd();
    KitTestSetFlipHook(nullptr);
    KitTestUseManualClock(0);
    KitTestSetNullVideo(0);
    DataDirTest::TearDown();
  }
  bool started_ = false;
};
