// Making, resizing, emptying and freeing lists.
#include "tesk/tools/list.h"

#include "tools/containers/lists.h"
#include "tools/containers/storage.h"
#include "tools/errors/report.h"
#include "tools/host.h"
#include "tools/memory/block.h"
#include "tools/result.h"

using namespace tesk;

OwnedList tesk::allocateHeader(int type, int elementSize)
{
    if (elementSize < 1) {
        logAlert(ToolsAlert::BadElementSize);
        return nullptr;
    }
    Block<YsList> header = allocate<YsList>();
    if (header) header[0] = emptyHeader(type, elementSize);
    return OwnedList(header.release());
}

OwnedList tesk::makeList(int type, int elementSize, int initial, int step, void* user)
{
    OwnedList list = allocateHeader(type, elementSize);
    // Returning null here still destroys `list`, and its deleter runs `YkListDel`, so a storage
    // whose `create` fails must leave a header that its own `release` can take.
    if (!list || !storageOf(*list).create(*list, initial, step)) return nullptr;
    // Only a sorted list keeps `user`; for other types the argument is dropped.
    if (type == kListSorted) list->user = user;
    return list;
}

int YkListMk(int type, int elementSize, int initial, int step, void* user, YsList** out)
{
    *out = makeList(type, elementSize, initial, step, user).release();
    return resultOf(*out != nullptr);
}

// Empties a list but leaves its header with the caller, ready for use again with the same type,
// element size, step and `user`.
void YkListDelList(YsList* list)
{
    if (!list) return;
    storageOf(*list).release(*list);

    // A storage's `release` may leave the freed pointers in the header, as that of pointer lists
    // does, so the header is overwritten; otherwise a second deletion would free them again.
    YsList empty = emptyHeader(list->type, list->elementSize);
    empty.step = list->step;
    empty.user = list->user;
    *list = empty;
}

void YkListDel(YsList** list)
{
    if (!list) return;
    YkListDelList(*list);
    freeAndClear(*list);
}

int YkListOfListDel(YsList** outer)
{
    if (!outer || !*outer) return kOk;

    if ((*outer)->elementSize == sizeof(void*)) {
        forEachElement(**outer, kListAsInserted, [](int /*index*/, void* inner) {
            // `inner` is the address of the slot in the outer list, not the inner list itself. The
            // slot is cleared along with the deletion, and one that holds null is accepted.
            YkListDel(static_cast<YsList**>(inner));
            return true;
        });
    } else {
        YkListSizeError();
    }
    YkListDel(outer);
    return kOk;
}

int YkListReset(YsList* list)
{
    return resultOf(!list || storageOf(*list).reset(*list));
}

int YkListResizeArr(YsList* list, int slots)
{
    // In a pointer list `slots` is the number to add, not the new total: a capacity of 8 and 4
    // slots make 12.
    return resultOf(list && slots >= 0 && storageOf(*list).grow(*list, slots));
}

int YkListDownsize(YsList* list, int count)
{
    return resultOf(list && count >= 0 && storageOf(*list).shrink(*list, count));
}

int YkListSizeError()
{
    // Looked up before the stop handler runs, so that nothing the handler does can change which
    // hook this call uses.
    const auto afterFailure = host::kAfterFailure.find();
    YkStopError("List size mismatch");
    if (afterFailure) afterFailure();
    return kFailure;
}

void YkStopError(const char* text)
{
    if (text) host::kStopHandler.notify(text);
}

void YkStopHere() {}
