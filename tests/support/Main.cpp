/*
 * Gives every test a sandbox of its own, made before the test's fixture is constructed and removed
 * only after that fixture has been destroyed.
 */
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
class SandboxForEachTest : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { sandbox.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { sandbox.reset(); }

    std::optional<test::Sandbox> sandbox;
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new SandboxForEachTest);
    return RUN_ALL_TESTS();
}
