#include "platform/system_facts.h"

#include "platform/module.h"

#include <memory>
#include <new>
#include <windows.h>

#define SECURITY_WIN32
#include <security.h>

namespace tesk::platform {
namespace {

WindowsVersion::Family familyOf(DWORD platformId)
{
    using Family = WindowsVersion::Family;
    if (platformId == VER_PLATFORM_WIN32_NT) return Family::Nt;
    return platformId == VER_PLATFORM_WIN32_WINDOWS ? Family::Windows9x : Family::Other;
}

std::optional<unsigned> productOf(const OSVERSIONINFOEXW& record)
{
    const Module kernel("kernel32.dll");
    BOOL(WINAPI * getProductInfo)(DWORD, DWORD, DWORD, DWORD, DWORD*) = nullptr;
    if (!kernel.find("GetProductInfo", getProductInfo)) return std::nullopt;

    DWORD product = 0;
    getProductInfo(record.dwMajorVersion, record.dwMinorVersion, 0, 0, &product);
    return product;
}

} // namespace

Processor nativeProcessor()
{
    const Module kernel("kernel32.dll");
    decltype(&GetSystemInfo) describe = nullptr;
    if (!kernel.find("GetNativeSystemInfo", describe)) describe = GetSystemInfo;

    SYSTEM_INFO system{};
    describe(&system);
    switch (system.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_INTEL: return Processor::X86;
    case PROCESSOR_ARCHITECTURE_AMD64: return Processor::Amd64;
    case PROCESSOR_ARCHITECTURE_IA64: return Processor::Itanium;
    default: return Processor::Other;
    }
}

std::optional<WindowsVersion> windowsVersion()
{
    const Module ntdll("ntdll.dll");
    LONG(WINAPI * getVersion)(OSVERSIONINFOEXW*) = nullptr;
    OSVERSIONINFOEXW record{};
    record.dwOSVersionInfoSize = sizeof record;
    if (!ntdll.find("RtlGetVersion", getVersion) || getVersion(&record) != 0) return std::nullopt;

    WindowsVersion version{.family = familyOf(record.dwPlatformId),
                           .major = record.dwMajorVersion,
                           .minor = record.dwMinorVersion,
                           .isWorkstation = record.wProductType == VER_NT_WORKSTATION,
                           .processor = nativeProcessor(),
                           .isRelease2 = GetSystemMetrics(SM_SERVERR2) != 0,
                           .suites = record.wSuiteMask,
                           .product = productOf(record),
                           .build = record.dwBuildNumber};
    WideCharToMultiByte(CP_ACP, 0, record.szCSDVersion, -1, version.servicePack,
                        sizeof version.servicePack - 1, nullptr, nullptr);
    return version;
}

unsigned kernelFileVersion()
{
    constexpr const char* kFile = "kernel32.dll";
    const DWORD size = GetFileVersionInfoSizeA(kFile, nullptr);
    const std::unique_ptr<char[]> resource(new (std::nothrow) char[size]);
    void* fixed = nullptr;
    UINT fixedSize = 0;
    if (size == 0 || !resource || !GetFileVersionInfoA(kFile, 0, size, resource.get()) ||
        !VerQueryValueA(resource.get(), "\\", &fixed, &fixedSize) || fixedSize < sizeof(VS_FIXEDFILEINFO))
        return 0;
    return HIWORD(static_cast<const VS_FIXEDFILEINFO*>(fixed)->dwFileVersionMS);
}

MemoryStatus memoryStatus()
{
    MEMORYSTATUS status{};
    GlobalMemoryStatus(&status);
    return {status.dwTotalPhys, status.dwTotalPageFile, status.dwTotalVirtual, status.dwAvailVirtual};
}

bool canonicalUserName(std::span<char> out)
{
    auto size = static_cast<ULONG>(out.size());
    return GetUserNameExA(NameCanonical, out.data(), &size) != 0;
}

bool listSeparator(std::span<char> out)
{
    return GetLocaleInfoA(GetUserDefaultLCID(), LOCALE_SLIST, out.data(), static_cast<int>(out.size())) != 0;
}

} // namespace tesk::platform
