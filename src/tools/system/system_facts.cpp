#include "tesk/tools/system_facts.h"

#include "platform/system_facts.h"
#include "tesk/tools/text.h"
#include "tools/errors/report.h"

using namespace tesk;

const char* (*YgUserName)() = nullptr;

namespace {

constexpr std::string_view kCompanyDomain = TESK_COMPANY_DOMAIN;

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
