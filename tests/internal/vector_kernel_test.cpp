#include "math/linear/kernel.h"

#include "../math/digests/digests.h"

namespace tesk::test {
namespace {

/// The built library, which uses the vector code where it can, is held to the same digests.
TEST(VectorKernel, SwitchedOffLeavesTheRecordedBits)
{
    ASSERT_FALSE(linear::useVectorKernel(false));
    expectRecordedDigests();
}

} // namespace
} // namespace tesk::test
