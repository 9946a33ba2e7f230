#include "support/faults.h"

#include <cstdlib>
#include <new>

namespace tesk::test {
namespace {

FaultPlan allocationPlan;

void* faultyMalloc(std::size_t size)
{
    return allocationPlan.failsNow() ? nullptr : std::malloc(size);
}

void* faultyCalloc(std::size_t count, std::size_t size)
{
    return allocationPlan.failsNow() ? nullptr : std::calloc(count, size);
}

void* faultyRealloc(void* block, std::size_t size)
{
    return allocationPlan.failsNow() ? nullptr : std::realloc(block, size);
}

void* faultyNew(std::size_t size)
{
    return allocationPlan.failsNow() ? throw std::bad_alloc() : operator new(size);
}

void* faultyNewArray(std::size_t size)
{
    return allocationPlan.failsNow() ? throw std::bad_alloc() : operator new[](size);
}

void* faultyNewOrNull(std::size_t size, const std::nothrow_t& tag)
{
    return allocationPlan.failsNow() ? nullptr : operator new(size, tag);
}

} // namespace

// The DLL has its own `new`, which calls `malloc`; on Linux it is imported under these names.
AllocationFault::AllocationFault(int number)
    : malloc_("malloc", faultyMalloc), calloc_("calloc", faultyCalloc), realloc_("realloc", faultyRealloc),
      new_("_Znwm", faultyNew), newArray_("_Znam", faultyNewArray),
      newOrNull_("_ZnwmRKSt9nothrow_t", faultyNewOrNull)
{
    allocationPlan.start(number);
}

bool AllocationFault::hasStruck() const
{
    return allocationPlan.hasStruck();
}

int AllocationFault::allocations() const
{
    return allocationPlan.calls();
}

} // namespace tesk::test
