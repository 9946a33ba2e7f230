/*
 * Opens and closes streams while keeping a process-wide list of the open ones, which `f_report`
 * prints. `f_open` adds a record and `f_close` drops it; `f_free` deletes the list without closing
 * the streams in it.
 */
#include "tesk/tools/streams.h"

#include "tesk/tools/list.h"
#include "tesk/tools/paths.h"
#include "tesk/tools/text.h"
#include "tools/result.h"

using namespace tesk;

namespace {

struct YkFileTrackRec {
    char path[512];
    std::FILE* stream;
};

YsList* tracker = nullptr;

const YkFileTrackRec& recordAt(int index)
{
    void* element = nullptr;
    YkListGetPtr(tracker, index, &element);
    return *static_cast<const YkFileTrackRec*>(element);
}

void track(const char* name, std::FILE* stream)
{
    constexpr int kGrowth = 8;
    // The list is made at the first successful open. If that fails, the stream still opens and
    // merely goes unreported.
    if (!tracker && YkListMk(kListArray, sizeof(YkFileTrackRec), kGrowth, kGrowth, nullptr, &tracker) != kOk)
        return;

    // The path is only shown, so it does no harm when it is cut.
    YkFileTrackRec record{{}, stream};
    YkStrCpy(record.path, name, sizeof record.path);
    YkPathReal2(record.path, sizeof record.path);
    YkListSet(tracker, tracker->count, &record);
}

void forget(const std::FILE* stream)
{
    for (int index = 0; tracker && index < tracker->count; ++index) {
        // A stream that was not opened by `f_open` matches no record, and `f_close` still closes
        // it.
        if (recordAt(index).stream != stream) continue;
        YkListDelElem(tracker, index, index);
        return;
    }
}

} // namespace

std::FILE* f_open(const char* name, const char* mode)
{
    std::FILE* stream = nullptr;
    if (YkFileOpen(&stream, name, mode) == kOk) track(name, stream);
    return stream;
}

int f_close(std::FILE* stream)
{
    if (!stream) return 0;
    // This comes first because a stream pointer may not be used after `fclose`, not even for
    // comparing.
    forget(stream);
    return std::fclose(stream);
}

void f_report()
{
    if (!tracker) return;
    YkPrintf("----- open files -----\n");
    for (int index = 0; index < tracker->count; ++index) {
        const YkFileTrackRec& record = recordAt(index);
        // `%x` takes an `unsigned`, so a 64-bit address shows only its low 32 bits.
        YkPrintf("%x = %s\n", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(record.stream)),
                 record.path);
    }
}

void f_free()
{
    YkListDel(&tracker);
}
