#include "tesk/tools/system_facts.h"

#include "platform/system_facts.h"
#include "tesk/tools/text.h"
#include "tesk/tools/text_files.h"
#include "tools/errors/report.h"

#include <algorithm>

using namespace tesk;

const char* (*YgUserName)() = nullptr;

namespace {

constexpr std::string_view kCompanyDomain = TESK_COMPANY_DOMAIN;

constexpr std::uint64_t kMebibyte = 1 << 20;
constexpr std::uint64_t kNeededInTotal = 768 * kMebibyte;
constexpr std::uint64_t kNeededFree = 128 * kMebibyte;

int nearestMebibytes(std::uint64_t bytes)
{
    return static_cast<int>((bytes + kMebibyte / 2) / kMebibyte);
}

void warn(FormattedText text)
{
    YkStrProcNewline(text.data());
    YkMessage(text.c_str());
}

} // namespace

int YkIsWindows()
{
    return 1;
}

int YkIsWindows64Bit()
{
    const platform::Processor processor = platform::nativeProcessor();
    return processor == platform::Processor::Amd64 || processor == platform::Processor::Itanium;
}

int YkCheckMemory()
{
    const platform::MemoryStatus memory = platform::memoryStatus();
    if (memory.totalVirtual < kNeededInTotal) {
        const std::uint64_t missing = kNeededInTotal - std::min(memory.totalPhysical, kNeededInTotal);
        warn(message(ToolsMessage::LittleVirtualMemory, nearestMebibytes(memory.totalPageFile),
                     nearestMebibytes(missing)));
    }
    if (memory.availableVirtual < kNeededFree)
        warn(message(ToolsMessage::LittleFreeMemory, nearestMebibytes(kNeededFree)));
    return kOk;
}

int YkUserName(char* out, int size, int* ownDomain)
{
    char name[255];
    if (!platform::canonicalUserName(name)) name[0] = '\0';
    *ownDomain = startsWithIgnoringCase(name, kCompanyDomain);

    if (const std::size_t separator = findLastDelimiter(name, "\\"); separator != kNotFound)
        return YkStrCpy(out, name + separator + 1, size);
    return YgUserName ? YkStrCpy(out, YgUserName(), size) : kOk;
}

int YkAddToRecent()
{
    return kOk;
}
