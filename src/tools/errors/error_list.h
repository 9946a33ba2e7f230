// The inside of the error log, shared by the files of this folder.
#pragma once

#include <cstdint>

/// One logged failure.
struct YsErrRec {
    static constexpr std::int32_t kFinal = -1;

    std::int32_t fileId; ///< the alert file from which text and level are still to be read, or `kFinal`
    std::int32_t number;
    std::int32_t level;
    std::uint32_t callerValue;
    std::int32_t moduleId;
    char source[255];
    char text[513];
    YsErrRec* next;
};

namespace tesk {

/// What a record is made from, apart from its text.
struct LogEntry {
    int file; ///< as `YkErrLogVarArg` takes it
    int number;
    int level;
    const char* source;
    std::uint32_t callerValue;
};

/// Sets `YgErrOccurred`, as every attempt to log does. @return whether logging is on.
bool noteFailure();

/// Counts the entry and, unless it is a repeat, records it and forwards it to the host.
/// @return 0; 1 when memory runs out.
int record(const LogEntry& entry, const char* text);

/// Counts an entry that leaves no record because it has no text.
void recordWithoutText(const LogEntry& entry);

/// Reads the text and level of the deferred records again. @return false when a file cannot be opened.
bool resolveDeferredRecords(YsErrRec* oldest);

/// The seconds of the calendar clock, modulo 2^32.
std::uint32_t currentSecond();

} // namespace tesk
