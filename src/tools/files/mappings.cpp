#include "tesk/tools/streams.h"

#include "platform/file_system.h"
#include "platform/open_files.h"
#include "tools/result.h"

#include <boost/container/static_vector.hpp>

#include <algorithm>
#include <utility>

using namespace tesk;

namespace {

struct YsMapRec {
    void* view;
    std::uint32_t size;
    YkHandle file;
    bool isWritable;
};

boost::container::static_vector<YsMapRec, 1023> liveMappings;

YkHandle openForMapping(const char* path, int mode)
{
    const bool writes = mode != YK_MAP_READ;
    return platform::openHandle(
        path, {.reads = true,
               .writes = writes,
               .othersMayRead = mode != YK_MAP_WRITE,
               .othersMayWrite = writes,
               .creation = writes ? platform::Creation::OpenOrCreate : platform::Creation::OpenExisting});
}

} // namespace

void* YkMap(const char* path, int mode, unsigned* size)
{
    if (!size || liveMappings.size() == liveMappings.capacity()) return nullptr;
    const auto status = platform::fileStatus(path);
    const bool isTooLarge = status && !std::in_range<std::uint32_t>(status->size);
    *size = status && !isTooLarge ? static_cast<unsigned>(status->size) : 0;
    if (isTooLarge || mode < YK_MAP_READ || mode > YK_MAP_READ_WRITE) return nullptr;

    YkHandle file = openForMapping(path, mode);
    if (!file) return nullptr;
    const bool isWritable = mode != YK_MAP_READ;
    if (isWritable) platform::flushHandle(file);

    void* const view = platform::mapView(file, *size, isWritable);
    if (view)
        liveMappings.push_back({view, *size, file, isWritable});
    else
        platform::closeHandle(file);
    return view;
}

int YkUnMap(void* view)
{
    const auto found = std::find_if(liveMappings.begin(), liveMappings.end(),
                                    [&](const YsMapRec& mapping) { return mapping.view == view; });
    if (found == liveMappings.end()) return kFailure;
    const YsMapRec mapping = *found;
    liveMappings.erase(found);

    const bool isUnmapped = platform::unmapView(view, mapping.size);
    const bool isWritten = !mapping.isWritable || platform::flushHandle(mapping.file);
    return resultOf(platform::closeHandle(mapping.file) && isUnmapped && isWritten);
}
