#include "tesk/tools/memory.h"

#include "tools/memory/block.h"
#include "tools/result.h"

using namespace tesk;

int Yk2DArrAlloc(int elementSize, int rows, int columns, void*** out)
{
    // Cleared, so that the array is ended by a null however many rows it has so far.
    *out = allocateCleared<void*>(std::int64_t{rows} + 1).release();
    if (!*out) return kFailure;

    for (int row = 0; row < rows; ++row) {
        if (YkMemAlloc(byteSize(columns, elementSize), *out + row) == kOk) continue;
        Yk2DArrFree(out);
        return kFailure;
    }
    return kOk;
}

int Yk2DArrFree(void*** array)
{
    for (void** row = *array; row && *row; ++row) YkMemFree(row);
    freeAndClear(*array);
    return kOk;
}

void** YkMemAllocA2(int rows, int columns, int elementSize)
{
    void** array = nullptr;
    Yk2DArrAlloc(elementSize, rows, columns, &array);
    return array;
}

int** YkMemAllocA2Int(int rows, int columns)
{
    return reinterpret_cast<int**>(YkMemAllocA2(rows, columns, sizeof(int)));
}

int YkMemFreeA2(void** array)
{
    return Yk2DArrFree(&array);
}

int YkMemFreeA2Int(int** array)
{
    return YkMemFreeA2(reinterpret_cast<void**>(array));
}
