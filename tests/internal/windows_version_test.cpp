/*
 * Runs a table of Windows versions through versionDescription and versionCode and compares both
 * results with the expected ones. A row sets the fields that matter to it and leaves the others at
 * their defaults. A separate test covers a service pack text that is too long for the description.
 */
#include "tools/system/windows_version.h"

#include <gtest/gtest.h>

namespace tesk {
namespace {

using platform::Processor;
using platform::WindowsVersion;
using Family = WindowsVersion::Family;

// Several rows differ in one field from a neighbour, to pin which field decides. With suites 0x82
// the version 5.0 is Datacenter and with 0x2 it is Enterprise, so when both bits are set the 0x80
// bit wins.
struct Case {
    WindowsVersion version;
    int code;
    const char* name; ///< between "Microsoft " and the build; null for no description
};

// Rows that name neither processor use the default of the field, for which the expected texts say
// x64 or 64-bit where they mention the width at all.
constexpr Processor kX86 = Processor::X86;
constexpr Processor kItanium = Processor::Itanium;

// clang-format off
const Case kCases[] = {
    {{.family = Family::Windows9x, .major = 4}, 1, nullptr},
    {{.family = Family::Windows9x, .major = 4, .minor = 90}, 2, nullptr},
    {{.family = Family::Other, .major = 6}, 0, nullptr},
    {{.major = 3, .minor = 51}, 0, nullptr},
    {{.major = 4}, 4, nullptr},
    {{.major = 5, .isWorkstation = true}, 5, "Windows 2000 Professional Edition"},
    {{.major = 5, .suites = 0x82}, 5, "Windows 2000 Datacenter Server Edition"},
    {{.major = 5, .suites = 0x2}, 5, "Windows 2000 Enterprise Server Edition"},
    {{.major = 5}, 5, "Windows 2000 Server Edition"},
    {{.major = 5, .minor = 1, .suites = 0x200}, 6, "Windows XP Home Edition"},
    {{.major = 5, .minor = 1, .servicePack = "SP 3"}, 6, "Windows XP Professional Edition SP 3"},
    {{.major = 5, .minor = 2, .isWorkstation = true}, 6, "Windows XP Professional x64 Edition "},
    {{.major = 5, .minor = 2, .isWorkstation = true, .processor = kX86}, 7, "Windows Server 2003 "},
    {{.major = 5, .minor = 2, .suites = 0x2080}, 7, "Windows Storage Server 2003 Datacenter x64 Edition"},
    {{.major = 5, .minor = 2, .processor = kX86, .suites = 0x4080}, 7, "Windows Server 2003 Compute Cluster Edition"},
    {{.major = 5, .minor = 2, .processor = kX86, .suites = 0x400}, 7, "Windows Server 2003 Web Edition"},
    {{.major = 5, .minor = 2, .processor = kItanium}, 7, "Windows Server 2003 "},
    {{.major = 5, .minor = 2, .processor = kItanium, .suites = 0x2}, 7,
     "Windows Server 2003 Enterprise Edition for Itanium-based Systems"},
    {{.major = 5, .minor = 2, .isRelease2 = true}, 8, "Windows Server 2003 R2 Standard x64 Edition"},
    {{.major = 5, .minor = 2, .isWorkstation = true, .isRelease2 = true, .suites = 0x2000}, 8,
     "Windows Storage Server 2003 R2"},
    {{.major = 6, .isWorkstation = true, .processor = kX86, .product = 0}, 9, "Windows Vista 32-bit Unknown Product"},
    {{.major = 6, .processor = kItanium, .product = 18}, 10, "Windows Server 2008 Cluster Server Edition"},
    {{.major = 6, .minor = 1, .product = 19}, 11, "Windows Server 2008 R2 64-bit "},
    {{.major = 6, .minor = 1, .isWorkstation = true, .product = 1}, 12, "Windows 7 64-bit Ultimate Edition"},
    {{.major = 6, .minor = 2, .isWorkstation = true, .product = 26}, 13, "Windows 8 64-bit "},
    {{.major = 6, .minor = 2, .product = 25}, 14, "Windows Server 2012 64-bit Small Business Server Premium Edition"},
    {{.major = 6, .minor = 3, .isWorkstation = true}, 15, "Windows 8.1 64-bit "},
    {{.major = 6, .minor = 3}, 16, "Windows Server 2012 R264-bit "},
    {{.major = 10, .isWorkstation = true, .product = 1}, 17, "Windows 10 "},
    {{.major = 10}, 18, "Windows Server 2016 Technical Preview "},
    {{.major = 10, .minor = 1}, 0, ""},
};
// clang-format on

TEST(WindowsVersions, HaveTheirCodesAndDescriptions)
{
    // The binding copies the row, so the build can be set here although the table is const.
    for (auto [version, code, name] : kCases) {
        version.build = 2600;
        // A null name expects an empty description, while an empty name still expects the frame
        // round it, "Microsoft  (build 2600)" with two spaces. Names that end in a space likewise
        // give two spaces before the bracket; those spaces are part of the expected output, so do
        // not trim them.
        const std::string expected = name ? "Microsoft " + std::string(name) + " (build 2600)" : "";
        EXPECT_EQ(versionDescription(version).view(), expected);
        EXPECT_EQ(versionCode(version), code) << version.major << '.' << version.minor << ' ' << expected;
    }
}

TEST(WindowsVersions, AServicePackTextThatDoesNotFitIsLeftOut)
{
    WindowsVersion version{.major = 10, .isWorkstation = true, .build = 1};
    // Must stay long enough to overflow the description, or the test no longer reaches the case
    // that it is for.
    std::fill_n(version.servicePack, 250, 'x');
    // Three spaces stand before the bracket, one more than in the table's Windows 10 row: the text
    // is dropped, the spacing round it is not.
    EXPECT_EQ(versionDescription(version).view(), "Microsoft Windows 10   (build 1)");
}

} // namespace
} // namespace tesk
