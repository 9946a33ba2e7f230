// Allocation with an emergency reserve, and small services on raw memory.
//
// Blocks are plain blocks of the C runtime's heap: `free` may release them, and `YkMemFree` may release
// what `malloc` gave. Sizes are in bytes. A failed allocation is logged here, so callers only pass it on.
#pragma once

#include "tesk/export.h"

#include <cstddef>
#include <cstdint>

/// Called with 0 after each failed allocation, once the reserve is free: the moment to save the user's work.
TESK_API int (*YgEmergency)(int);

/// Set it while the memory tracer runs, so that a failed request is not reported as a leak.
TESK_API int YgMemLeak;

/// Sets aside the emergency reserve of 8,000,000 bytes, which the first failed allocation releases.
/// @return 0; 1 when it cannot be had.
TESK_API int YkMemInit();

/// Both release the reserve and then call `YgEmergency`. @return its result, or 0 when it is not set.
TESK_API int YkMemExit();
TESK_API int YkMemEmerFree();

/// Allocates a block that is not cleared. When memory runs out, the reserve is released, `YgEmergency` is
/// called, and Tools alerts 1 and 57 are logged even if logging is off.
/// @return 0; 1 with `*out` null; 1 with `*out` untouched, and only alert 1, for a size below 1.
TESK_API int YkMemAlloc(int size, void** out);

/// `YkMemAlloc`, with the block cleared.
TESK_API int YkMemAllocZero(int size, void** out);

/// `YkMemAlloc`, but a failure logs only alert 1, and only while logging is on.
TESK_API int YkMemAllocAlt(int size, void** out);

/// Allocates without the reserve, the callback or the log. @return 0; 1 with `*out` null.
TESK_API int YkMemAllocNoEmer(int size, void** out);

/// Resizes `*block`. When memory runs out, the reserve is released, `YgEmergency` is called, and Tools
/// alerts 2 and 57 are logged; the memory tracer keeps its records, since the old block stays.
/// @return 0; 1, also for a size below 1, and the old block then stays valid.
TESK_API int YkMemResize(int size, void** block);

/// `YkMemResize` without the reserve, the callback or the log.
TESK_API int YkMemResizeNoEmer(int size, void** block);

/// `YkMemAlloc` when `*block` is null, else `YkMemResize`. A size of 0 fails without a log entry.
TESK_API int YkMemSmrtResize(unsigned size, void** block);

/// Frees `*block`, which may be null, and clears the pointer. @return 0.
TESK_API int YkMemFree(void** block);

/// Copies `count` bytes into a buffer of `size` bytes.
/// @return 0; 1 for a null pointer or a size below 1; 1 with the buffer cleared when they do not fit.
TESK_API int YkMemCpy(void* buffer, int size, const void* source, std::size_t count);

/// Allocates a copy of `size` bytes, which the caller owns. @return 0; 1 with `*out` null.
TESK_API int YkMemDup(int size, const void* source, void** out);

/// 1 when all `size` bytes are zero or there are none, else 0.
TESK_API int YkMemIsZero(const void* buffer, int size);

/// Clears `size` bytes; nothing for a null buffer or a negative size.
TESK_API void YkMemZero(void* buffer, int size);

/// Both store `value` into `count` elements. @return `values`.
TESK_API double* YkMemSetDouble(double* values, double value, int count);
TESK_API int* YkMemSetInt(int* values, int value, int count);

/// Allocates `rows` row pointers and a null after them, each to a block of its own with `columns` elements,
/// not cleared. @return 0; 1 with `*out` null, also when a row would be empty or exceed 2 GiB.
TESK_API int Yk2DArrAlloc(int elementSize, int rows, int columns, void*** out);

/// Frees the rows of `*array` up to the first null, then the array, and clears the pointer. @return 0.
TESK_API int Yk2DArrFree(void*** array);

/// `Yk2DArrAlloc` with the array, or null, as the result.
TESK_API void** YkMemAllocA2(int rows, int columns, int elementSize);
TESK_API int** YkMemAllocA2Int(int rows, int columns);

/// `Yk2DArrFree`, leaving the caller's pointer as it is.
TESK_API int YkMemFreeA2(void** array);
TESK_API int YkMemFreeA2Int(int** array);

/// Empties the tracking table: a debugging aid, for one thread, that holds up to 1999 values such as the
/// low halves of pointers.
TESK_API void YkMemTrTblInit();

/// Records `value`, unless the table is full.
TESK_API void YkMemTrTblAdd(std::uint32_t value);

/// Forgets `value` once; prints a line on standard output when it is not there.
TESK_API void YkMemTrTblDel(std::uint32_t value);

/// Prints how many values are left, if any, and empties the table.
TESK_API void YkMemTrTblChk();

/// Compresses up to 256 MiB into a new block, or expands such a block when `compress` is 0. The block is
/// the `tag` byte unless that is 0, the original length as 32 bits little-endian, and a zlib stream.
/// @return 0, and the caller owns `*out`; 1 for a damaged block, or for another tag (Tools alert 73).
TESK_API int YkMemCompress(int compress, char tag, const void* in, int length, void** out, int* outLength);

/// The nearest whole number; halves go away from zero.
TESK_API double YkRndDbl(double x);

/// The host's progress display. The meaning of the arguments is between the host and its own callers.
TESK_API int (*YgProgressCb)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);

/// Hands up to four integer or pointer arguments to `YgProgressCb`. @return its result; 0 when it is not set.
TESK_API int YkProgress(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d);
