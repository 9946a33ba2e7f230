/*
 * Runs the linear and numeric routines against their recorded digests.
 */
#include "digests.h"

namespace tesk::test {
namespace {

TEST(MathResults, HaveTheRecordedBitsOnEveryBuild)
{
    expectRecordedDigests();
}

} // namespace
} // namespace tesk::test
