// A host with a debug heap under all of its C++ allocations, which ends without asking for a report.
// With an argument, it calls the report off.
#include "tesk/tools/memory_tracer.h"

#include <cstdlib>
#include <new>

namespace {

using YK::MemLeak::HeapEvent;
using YK::MemLeak::MyAllocHook;

struct alignas(std::max_align_t) Header {
    int request;
};

int requests = 0;

} // namespace

void* operator new(std::size_t size)
{
    const int request = ++requests;
    MyAllocHook(HeapEvent::Allocate, request, size, "new");
    return new (std::malloc(sizeof(Header) + size)) Header{request} + 1;
}

void operator delete(void* block) noexcept
{
    if (!block) return;
    Header* const header = static_cast<Header*>(block) - 1;
    MyAllocHook(HeapEvent::Free, header->request, 0, nullptr);
    std::free(header);
}

void operator delete(void* block, std::size_t /*size*/) noexcept
{
    operator delete(block);
}

void* neverFreed = nullptr;

void forgetABlock()
{
    neverFreed = operator new(123);
}

int main(int argc, char** /*argv*/)
{
    YkMemTracerCreate();
    operator delete(operator new(456));
    forgetABlock();
    if (argc > 1) YkMemTracerBegin();
}
