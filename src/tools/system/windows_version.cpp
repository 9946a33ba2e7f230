#include "tools/system/windows_version.h"

#include "tesk/tools/system_facts.h"
#include "tesk/tools/text.h"

#include <iterator>

using namespace tesk;
using platform::Processor;
using platform::WindowsVersion;

namespace {

using Description = VersionDescription;
using Family = WindowsVersion::Family;

constexpr int kUnknownVersion = 0;

enum Suite : unsigned {
    kEnterprise = 0x2,
    kDatacenter = 0x80,
    kPersonal = 0x200,
    kWeb = 0x400,
    kStorageServer = 0x2000,
    kComputeCluster = 0x4000,
};

struct Product {
    int code;
    const char* name;
};

/// From NT 6.0 on, the version number and the kind of machine are all that names a product.
struct Release {
    unsigned major;
    unsigned minor;
    Product workstation;
    Product server;
};

constexpr Release kReleases[] = {
    {6, 0, {9, "Windows Vista "}, {10, "Windows Server 2008 "}},
    {6, 1, {12, "Windows 7 "}, {11, "Windows Server 2008 R2 "}},
    {6, 2, {13, "Windows 8 "}, {14, "Windows Server 2012 "}},
    {6, 3, {15, "Windows 8.1 "}, {16, "Windows Server 2012 R2"}},
    {10, 0, {17, "Windows 10 "}, {18, "Windows Server 2016 Technical Preview "}},
};

/// The editions of NT 6, by product number.
constexpr const char* kEditions[] = {
    "Unknown Product",
    "Ultimate Edition",
    "Home Basic Edition",
    "Home Premium Edition",
    "Enterprise Edition",
    "Home Basic N Edition",
    "Business Edition",
    "Standard Server Edition (full installation)",
    "Datacenter Server Edition (full installation)",
    "Small Business Server Edition",
    "Enterprise Server Edition (full installation)",
    "Starter Edition",
    "Datacenter Server Edition (core installation)",
    "Standard Server Edition (core installation)",
    "Enterprise Server Edition (core installation)",
    "Enterprise Server Edition for Itanium-based Systems",
    "Business N Edition",
    "Web Server Edition (full installation)",
    "Cluster Server Edition",
    "",
    "Storage Express Server Edition",
    "Storage Standard Server Edition",
    "Storage Workgroup Server Edition",
    "Storage Enterprise Server Edition",
    "Windows Server 2008 for Windows Essential Server Solutions",
    "Small Business Server Premium Edition",
};

bool isNt(const WindowsVersion& version, unsigned major, unsigned minor)
{
    return version.family == Family::Nt && version.major == major && version.minor == minor;
}

bool isAmd64Workstation(const WindowsVersion& version)
{
    return version.isWorkstation && version.processor == Processor::Amd64;
}

Product productOf(const WindowsVersion& version)
{
    for (const Release& release : kReleases)
        if (isNt(version, release.major, release.minor))
            return version.isWorkstation ? release.workstation : release.server;
    return {kUnknownVersion, ""};
}

const char* editionOf2000(const WindowsVersion& version)
{
    if (version.isWorkstation) return "Professional Edition";
    if (version.suites & kDatacenter) return "Datacenter Server Edition";
    return version.suites & kEnterprise ? "Enterprise Server Edition" : "Server Edition";
}

const char* nameOf2003(const WindowsVersion& version)
{
    const bool isStorageServer = version.suites & kStorageServer;
    if (version.isRelease2)
        return isStorageServer ? "Windows Storage Server 2003 R2" : "Windows Server 2003 R2 ";
    if (isAmd64Workstation(version)) return "Windows XP Professional x64 Edition ";
    return isStorageServer ? "Windows Storage Server 2003 " : "Windows Server 2003 ";
}

const char* editionOf2003(const WindowsVersion& version)
{
    const unsigned suites = version.suites;
    if (version.isWorkstation) return "";
    if (version.processor == Processor::Itanium) {
        if (suites & kDatacenter) return "Datacenter Edition for Itanium-based Systems";
        return suites & kEnterprise ? "Enterprise Edition for Itanium-based Systems" : "";
    }
    if (version.processor == Processor::Amd64) {
        if (suites & kDatacenter) return "Datacenter x64 Edition";
        return suites & kEnterprise ? "Enterprise x64 Edition" : "Standard x64 Edition";
    }
    if (suites & kComputeCluster) return "Compute Cluster Edition";
    if (suites & kDatacenter) return "Datacenter Edition";
    if (suites & kEnterprise) return "Enterprise Edition";
    return suites & kWeb ? "Web Edition" : "Standard Edition";
}

const char* wordSizeOf(Processor processor)
{
    if (processor == Processor::Amd64) return "64-bit ";
    return processor == Processor::X86 ? "32-bit " : "";
}

const char* editionOfNt6(const WindowsVersion& version)
{
    return version.product && *version.product < std::size(kEditions) ? kEditions[*version.product] : "";
}

Description nameOf(const WindowsVersion& version)
{
    if (isNt(version, 5, 0)) return Description("Windows 2000 ", editionOf2000(version));
    if (isNt(version, 5, 1))
        return Description("Windows XP ",
                           version.suites & kPersonal ? "Home Edition" : "Professional Edition");
    if (isNt(version, 5, 2)) return Description(nameOf2003(version), editionOf2003(version));
    if (version.major == 6)
        return Description(productOf(version).name, wordSizeOf(version.processor), editionOfNt6(version));
    return Description(productOf(version).name);
}

const char* YkWinOsDescribe()
{
    static Description description;
    if (description.empty())
        if (const std::optional<WindowsVersion> version = platform::windowsVersion())
            description = versionDescription(*version);
    return description.c_str();
}

} // namespace

int tesk::versionCode(const WindowsVersion& version)
{
    if (version.family == Family::Windows9x) return version.minor == 0 ? 1 : 2;
    if (version.family == Family::Nt && version.major == 4) return 4;
    if (isNt(version, 5, 0)) return 5;
    if (isNt(version, 5, 1)) return 6;
    if (isNt(version, 5, 2)) return version.isRelease2 ? 8 : isAmd64Workstation(version) ? 6 : 7;
    return productOf(version).code;
}

Description tesk::versionDescription(const WindowsVersion& version)
{
    if (version.family != Family::Nt || version.major < 5) return {};

    Description text("Microsoft ", nameOf(version));
    if (version.servicePack[0] != '\0') {
        text.appendIfFits(" ");
        text.appendIfFits(version.servicePack);
    }
    char build[32];
    YkSprintf(build, sizeof build, " (build %d)", static_cast<int>(version.build));
    text.appendIfFits(build);
    return text;
}

int YkWinOs()
{
    static const int code = [] {
        const std::optional<WindowsVersion> version = platform::windowsVersion();
        return version ? versionCode(*version) : kUnknownVersion;
    }();
    return code;
}

void YkWinOsInfo(char* out, int size)
{
    if (out) copyText(out, size, YkWinOsDescribe());
}

int YkWinOsIsVistaWin7()
{
    return platform::kernelFileVersion() == 6;
}
