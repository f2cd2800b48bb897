// Linked into every test program: drains the autorelease pool after each test, as the
// director's frame would. Tests that never run a frame would otherwise end with their
// autoreleased objects still pending, which the leak checker rightly reports.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace {

class DrainPoolAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { eng::AutoreleasePool::getInstance()->clear(); }
};

const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    return true;
}();

}  // namespace
