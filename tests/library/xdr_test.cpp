/*
 * Loads the shared library at run time and requires that XDR functions can be found through its
 * handle; on Windows the test is skipped.
 */
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace tesk::test {
namespace {

TEST(Library, TheXdrFiltersAreFoundThroughItsHandle)
{
#if defined(_WIN32)
    GTEST_SKIP()
        << "the DLL has them only when it is built with a libtirpc, and the export check sees to that";
#else
    // dlsym also searches the libraries that this one depends on, so the functions need not be
    // defined in it.
    void* library = dlopen("libTesk_Core.so", RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"xdr_int", "xdr_double", "xdr_string", "xdr_array"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
#endif
}

} // namespace
} // namespace tesk::test
