#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/base/SanitizerOptions.h"

namespace {

// What a test hands to the autorelease pool goes when that test ends, not whenever the next test
// that drains the pool happens to run (tests run in any order, and in their own processes under
// CTest): otherwise whether it is freed at all depends on the order.
class DrainPoolAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { eng::AutoreleasePool::getInstance()->clear(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest);
    return RUN_ALL_TESTS();
}
