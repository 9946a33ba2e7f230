#include "tesk/tools/label.h"

#include "tools/load_time.h"
#include "tools/memory/block.h"
#include "tools/result.h"

#include <unordered_set>

using namespace tesk;

namespace {

/// Labels still logged when the process ends are not freed: the host may be using them to the last.
struct LoggedLabels {
    std::unordered_set<std::uint32_t*> addresses;
};

constinit LoadTimeTable<LoggedLabels> loggedLabels;

void freeLoggedLabels()
{
    for (std::uint32_t* label : loggedLabels->addresses) std::free(label);
    *loggedLabels = LoggedLabels();
}

} // namespace

void tesk::makeLoggedLabels()
{
    loggedLabels.make();
}

void tesk::endLoggedLabels()
{
    loggedLabels.end();
}

int YkLblSize(const std::uint32_t* label)
{
    if (!label) return 0;
    std::int64_t length = 0;
    while (label[length] != 0) ++length;
    return byteSize(length + 1, sizeof *label);
}

int YkLblDup(const std::uint32_t* label, std::uint32_t** out)
{
    return YkMemDup(YkLblSize(label), label, reinterpret_cast<void**>(out));
}

int YkLblLog(std::uint32_t* label)
{
    return unlessOutOfMemory(kFailure, [&] {
        if (label)
            loggedLabels->addresses.insert(label);
        else
            freeLoggedLabels();
        return kOk;
    });
}

int YkLblIsLogged(const std::uint32_t* label)
{
    return loggedLabels->addresses.contains(const_cast<std::uint32_t*>(label));
}
