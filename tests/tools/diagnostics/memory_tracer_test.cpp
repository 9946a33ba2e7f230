/*
 * Drives the leak tracer through its allocation hook and reads back the XML report it writes. A
 * fake heap function passes made-up request numbers to the hook, so most leaks here involve no
 * real block, and release takes a record away again. The fixture creates the tracer before each
 * test and destroys it afterwards. Parsed reports are keyed by request number, and the return
 * value of YkMemTracerReport gives the bytes still alive. The last test runs a separate program to
 * see the report made at its exit.
 */
#include "tesk/tools/memory.h"
#include "tesk/tools/memory_tracer.h"

#include "support/environment.h"
#include "support/fake_host.h"
#include "support/faults.h"
#include "support/installation.h"
#include "support/scratch.h"

#include <boost/property_tree/xml_parser.hpp>
#include <gmock/gmock.h>

#include <map>
#include <regex>
#include <thread>

#if defined(_WIN32)
#include <windows.h>
#endif

using YK::MemLeak::HeapEvent;
using YK::MemLeak::MyAllocHook;

/// Has the name of a debug heap's own function, which reports leave out.
extern "C" void _nh_malloc_dbg(int request, std::size_t size, const char* macro)
{
    // Only the hook is called and nothing is allocated, so a test may choose request, size and
    // macro text freely.
    MyAllocHook(HeapEvent::Allocate, request, size, macro);
}

namespace tesk::test {
namespace {

namespace fs = std::filesystem;
using boost::property_tree::ptree;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;

constexpr const char* kReport = "host.mem.xml-leaks";

// Must name the line of the call in leakOne, four lines below, so nothing may be inserted between
// them. That call is followed by the value returned, which keeps it from being a tail call and
// leakOne on the stack.
constexpr int kLeakingLine = __LINE__ + 4;
template <typename T>
int leakOne(int request, std::size_t size = 8, const char* macro = nullptr)
{
    return _nh_malloc_dbg(request, size, macro), request;
}

void leakDeep(int depth, int request)
{
    depth > 0 ? leakDeep(depth - 1, request) : _nh_malloc_dbg(request, 8, nullptr);
}

// The ## operator pastes its operands unexpanded, so a macro in between has to expand them first.
// Without it the nested doublings would not unfold.
#define TESK_JOINED(a, b) TESK_JOINED_(a, b)
#define TESK_JOINED_(a, b) a##b
#define TESK_TWICE(name) TESK_JOINED(name, name)
/// A name of 1152 characters.
#define TESK_LONG_NAME                                                                                       \
    TESK_TWICE(TESK_TWICE(TESK_TWICE(TESK_TWICE(TESK_TWICE(TESK_TWICE(TESK_TWICE(namedLong)))))))

int TESK_LONG_NAME(int request)
{
    return _nh_malloc_dbg(request, 8, nullptr), request;
}

void release(int request)
{
    // A record is found by its request number alone, so the size and macro are left empty.
    MyAllocHook(HeapEvent::Free, request, 0, nullptr);
}

/// The LEAK elements by request number.
std::map<int, ptree> leaksIn(const std::string& report)
{
    std::istringstream stream(report);
    ptree document;
    read_xml(stream, document);
    std::map<int, ptree> leaks;
    // Attributes and other children of the root are passed over, and a repeated request number
    // would overwrite the earlier element.
    for (const auto& [name, element] : document.get_child("MEMREPORT"))
        if (name == "LEAK") leaks[element.get<int>("<xmlattr>.requestID")] = element;
    return leaks;
}

std::map<int, ptree> leaks()
{
    YkMemTracerReport();
    return leaksIn(readFile(kReport));
}

std::string innermost(const ptree& leak, const std::string& attribute)
{
    // The path leads to the first STACKENTRY, which is the caller of the fake heap function,
    // because that function's own frame is left out.
    return leak.get<std::string>("STACKENTRY.<xmlattr>." + attribute);
}

/// The library takes the running program for "host" in the test's own folder.
class MemoryTracer : public testing::Test {
protected:
    MemoryTracer()
    {
        program_.moveTo(fs::absolute("host"));
        YkMemTracerCreate();
    }
    ~MemoryTracer() override { YkMemTracerDestroy(); }

private:
    // As a member it is destroyed after the destructor's body, so the tracer ends while the
    // program still counts as "host".
    ProgramLocation program_;
};

TEST_F(MemoryTracer, AnEmptyReportHasOnlyItsFrame)
{
    EXPECT_EQ(YkMemTracerReport(), 0);
    const std::regex frame(
        R"(<MEMREPORT date="\d\d/\d\d/\d\d" time="\d\d:\d\d:\d\d" >\r?\n</MEMREPORT>\r?\n)");
    EXPECT_TRUE(std::regex_match(readFile(kReport), frame)) << readFile(kReport);
}

TEST_F(MemoryTracer, NamesTheFunctionAndLineThatLeaked)
{
    // The macro text holds all five characters that XML reserves. The parser would undo the
    // escapes, so the raw file is searched for them below.
    leakOne<int>(7, 48, "a<b>&\"c'");
    const ptree leak = leaks().at(7);
    EXPECT_EQ(leak.get<int>("<xmlattr>.size"), 48);
    EXPECT_THAT(innermost(leak, "decl"), testing::EndsWith("leakOne<int>"));
    EXPECT_THAT(innermost(leak, "srcfile"), testing::EndsWith("memory_tracer_test.cpp"));
    EXPECT_EQ(std::stoi(innermost(leak, "line")), kLeakingLine);
    EXPECT_THAT(innermost(leak, "decl_offset"), testing::StartsWith("+"));

    EXPECT_THAT(readFile(kReport), HasSubstr(R"(macro="a&lt;b&gt;&amp;&quot;c&apos;">)"));
    EXPECT_THAT(readFile(kReport), HasSubstr("leakOne&lt;int&gt;\""));
}

TEST_F(MemoryTracer, CutsALongNameToWhatItsSlotHolds)
{
    TESK_LONG_NAME(1);
    const std::string decl = innermost(leaks().at(1), "decl");
    // The name has 1152 characters, and a slot of 1024 leaves room for 1023 beside the terminator.
    EXPECT_EQ(decl.size(), 1023);
    EXPECT_THAT(decl, HasSubstr("namedLongnamedLong"));
}

TEST_F(MemoryTracer, CountsWhatIsStillAlive)
{
    for (int request = 0; request <= 4; ++request) leakOne<int>(request, request == 4 ? 0 : 100);
    release(1);
    release(1);
    release(99);
    YkMemTracerCreate();
    // Requests 2 and 3 count 100 bytes each, and 4, with size 0, counts as 1. Request 0 is not
    // recorded. Releasing 1 twice or the unknown 99 does no harm, and creating the tracer again
    // keeps the records.
    EXPECT_EQ(YkMemTracerReport(), 201);
    EXPECT_THAT(leaks(), ElementsAre(Key(2), Key(3), Key(4)));

    YkMemTracerDestroy();
    fs::remove(kReport);
    // Without a tracer the hook ignores the request, so the tracer created below starts empty.
    leakOne<int>(5);
    EXPECT_EQ(YkMemTracerReport(), 0);
    EXPECT_FALSE(fs::exists(kReport));
    YkMemTracerCreate();
    EXPECT_THAT(leaks(), IsEmpty());
}

TEST_F(MemoryTracer, KeepsTwentyFrames)
{
    // This puts 41 calls of leakDeep on the stack, more than twice what a record keeps.
    leakDeep(40, 1);
    EXPECT_EQ(leaks().at(1).count("STACKENTRY"), 19); // and the heap's own
}

TEST_F(MemoryTracer, AfterResolvingEarlyItKnowsOnlyTheAddressesOfThatTime)
{
    leakOne<int>(1);
    YkMemTracerEnd(); // too early: YgMemLeak is not set
    // Recorded after the call that did nothing but before the one that resolves, so its name is
    // known. The long variant is a function of its own, first met afterwards, and stays without
    // name and line.
    leakOne<char>(2);
    YgMemLeak = 1;
    YkMemTracerEnd();
    leakOne<long>(3);

    const auto found = leaks();
    EXPECT_THAT(innermost(found.at(2), "decl"), HasSubstr("leakOne<char>"));
    EXPECT_EQ(innermost(found.at(3), "decl"), "");
    EXPECT_EQ(innermost(found.at(3), "line"), "0");
}

TEST_F(MemoryTracer, AFailedAllocationIsNoLeak)
{
    startTools();
    const auto failToAllocate = [](int request) {
        // Stands for the heap announcing the request before it fails, and comes before the fault
        // so that the tracer's own memory is not hit.
        leakOne<int>(request);
        const AllocationFault first(1);
        void* block = nullptr;
        EXPECT_EQ(YkMemAlloc(8, &block), 1);
    };
    failToAllocate(1);
    YgMemLeak = 1;
    failToAllocate(2);
    // With YgMemLeak set, the failed allocation withdraws the latest record, so 2 is gone. Request
    // 1 failed before the flag was set and remains.
    EXPECT_THAT(leaks(), ElementsAre(Key(1)));
}

TEST_F(MemoryTracer, AFailedResizeKeepsTheRecordOfItsBlock)
{
    startTools();
    YgMemLeak = 1;
    void* block = nullptr;
    ASSERT_EQ(YkMemAlloc(8, &block), 0);
    leakOne<int>(1); // as the heap tells of that block
    {
        const AllocationFault first(1);
        // Unlike after a failed allocation, the old block is still alive here, so its record must
        // not be withdrawn.
        EXPECT_EQ(YkMemResize(1 << 20, &block), 1);
    }
    EXPECT_THAT(leaks(), ElementsAre(Key(1)));
    YkMemFree(&block);
}

TEST_F(MemoryTracer, ReportsToStandardOutputWhenTheFileCannotBeMade)
{
    // A directory of that name prevents the file from being opened.
    fs::create_directory(kReport);
    leakOne<int>(1);
    // Two rounds show that a report does not use up the records.
    for (int round = 0; round < 2; ++round)
        EXPECT_THAT(leaksIn(printedBy(YkMemTracerReport)), ElementsAre(Key(1)));
    release(1);
}

TEST_F(MemoryTracer, SurvivesItsOwnShortageOfMemory)
{
    leakOne<int>(1);
    sweep<AllocationFault>([](auto attempt) {
        const bool hasFailed = attempt([] { leakOne<char>(2); });
        // Request 1 always counts its 8 bytes. If the tracer cannot get memory to record request
        // 2, that one is missing from the sum, but the program goes on.
        EXPECT_EQ(YkMemTracerReport(), hasFailed ? 8 : 16);
        release(2);
    });
}

TEST_F(MemoryTracer, ThreadsAllocateWhileItReports)
{
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    // Each thread uses its own range of numbers, such as 2000 to 2199, so no release hits another
    // thread's record. The number is captured by value because the loop changes it.
    for (int thread = 1; thread <= kThreads; ++thread)
        threads.emplace_back([thread] {
            for (int request = 1000 * thread; request < 1000 * thread + 200; ++request)
                release(leakOne<int>(request));
            leakOne<int>(thread);
        });
    // Each report is parsed while the threads run, so a half-written one would make the XML reader
    // throw.
    for (int round = 0; round < 5; ++round) leaks();
    for (std::thread& thread : threads) thread.join();
    EXPECT_THAT(leaks(), ElementsAre(Key(1), Key(2), Key(3), Key(4)));
}

TEST_F(MemoryTracer, WithoutTheSymbolLibraryItSaysSoAndShowsNothing)
{
#if defined(_WIN32)
    {
        // Asking for a library that does not exist makes the real loader set error 126, module not
        // found.
        const ImportPatch missing(
            "LoadLibraryA", +[] { return LoadLibraryA("absent.dll"); });
        EXPECT_EQ(printedBy([] { leakOne<int>(1); }), "LoadLibrary( \"dbghelp.dll\" ): GetLastError = 126\n");
    }
    // The first patch ended with its block, so the library loads now and only the lookup of its
    // functions fails.
    const ImportPatch incomplete(
        "GetProcAddress", +[]() -> void* { return nullptr; });
    EXPECT_EQ(printedBy([] { leakOne<int>(2); }), "GetProcAddress(): some required function not found.\n");
    EXPECT_EQ(YkMemTracerReport(), 0);
    EXPECT_THAT(leaks(), IsEmpty());
#else
    GTEST_SKIP() << "the Linux library is linked with its symbol reader";
#endif
}

TEST(LeakingHost, GetsAReportAtItsEndUnlessItCallsThatOff)
{
    // The report lands beside the program, so a copy runs in this test's own folder.
    const std::string name = kIsWindows ? "leaking_host.exe" : "leaking_host";
    const std::string host = fs::absolute(name).string();
    fs::copy_file(TESK_BINARY_DIR "/" + name, host);
    if (kIsWindows) setVariable("PATH", fs::absolute(TESK_BINARY_DIR).make_preferred().string()); // its DLLs
    const std::string report = host + ".mem.xml-leaks";

    // The quotes keep a path with spaces in one piece.
    ASSERT_EQ(std::system(('"' + host + '"').c_str()), 0);
    const std::string text = readFile(report);
    // The first report has to go, or the second run could not show that none was written.
    fs::remove(report);
    EXPECT_EQ(leaksIn(text).size(), 1);
    EXPECT_THAT(text, testing::AllOf(HasSubstr("size=\"123\""), HasSubstr("decl=\"forgetABlock\"")));

    ASSERT_EQ(std::system(('"' + host + "\" off").c_str()), 0);
    EXPECT_FALSE(fs::exists(report));
}

} // namespace
} // namespace tesk::test
