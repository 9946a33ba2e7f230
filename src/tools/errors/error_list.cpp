#include "tools/errors/error_list.h"

#include "tesk/host_api.h"
#include "tesk/tools/calendar.h"
#include "tesk/tools/error_log.h"
#include "tesk/tools/memory.h"
#include "tools/host.h"
#include "tools/load_time.h"
#include "tools/memory/block.h"
#include "tools/result.h"
#include "tools/text/multibyte.h"

#include <algorithm>
#include <mutex>
#include <utility>

using namespace tesk;

int YgActiveErrOccurred = 0;

namespace {

constexpr int kHostGroupForm = 0;
constexpr int kHostGroupOperation = 4;
constexpr int kHostCheckKind = 6;

/// The records, oldest first.
class RecordList {
public:
    RecordList() = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;
    ~RecordList() { clear(); }

    YsErrRec* oldest() const { return oldest_; }

    void append(YsErrRec* record)
    {
        (oldest_ ? newest_->next : oldest_) = record;
        newest_ = record;
    }

    bool removeOldest()
    {
        YsErrRec* removed = oldest_;
        if (!removed) return false;
        oldest_ = removed->next;
        freeAndClear(removed);
        return true;
    }

    void clear()
    {
        while (oldest_) removeOldest();
    }

    template <typename Predicate>
    int count(Predicate matches) const
    {
        int total = 0;
        for (const YsErrRec* record = oldest_; record; record = record->next) total += matches(*record);
        return total;
    }

private:
    YsErrRec* oldest_ = nullptr;
    YsErrRec* newest_ = nullptr;
};

/// The alerts that came in the current second. A standard container would throw when memory has run out,
/// which is just when the log is needed, and throwing takes memory too.
class RepeatTable {
public:
    RepeatTable() = default;
    RepeatTable(const RepeatTable&) = delete;
    RepeatTable& operator=(const RepeatTable&) = delete;
    ~RepeatTable() { freeAndClear(keys_); }

    /// Notes the alert, as far as memory allows. @return whether it was there already.
    bool isRepeat(int file, int number, std::uint32_t now)
    {
        if (std::exchange(second_, now) != now) count_ = 0;

        const std::int64_t key = std::int64_t{file} << 32 | static_cast<std::uint32_t>(number);
        const std::ptrdiff_t place = std::lower_bound(keys_, keys_ + count_, key) - keys_;
        if (place < count_ && keys_[place] == key) return true;

        if (count_ < capacity_ || grow()) {
            keys_[count_++] = key;
            std::rotate(keys_ + place, keys_ + count_ - 1, keys_ + count_);
        }
        return false;
    }

private:
    bool grow()
    {
        const int capacity = 2 * capacity_ + 16;
        if (YkMemResizeNoEmer(byteSize(capacity, sizeof *keys_), reinterpret_cast<void**>(&keys_)) != kOk)
            return false;
        capacity_ = capacity;
        return true;
    }

    std::int64_t* keys_ = nullptr; ///< ascending
    int count_ = 0;
    int capacity_ = 0;
    std::uint32_t second_ = 0;
};

struct ErrorLog {
    std::recursive_mutex mutex; ///< recursive, because the host may call back while it is being told
    RecordList records;
    int levelCounts[3] = {};
    RepeatTable repeats;
};

constinit LoadTimeTable<ErrorLog> errorLogTable;

ErrorLog& errorLog()
{
    return errorLogTable.get();
}

/// The log, for as long as no other thread can use it.
class LockedLog {
public:
    ErrorLog* operator->() const { return &errorLog(); }

private:
    std::lock_guard<std::recursive_mutex> lock_{errorLog().mutex};
};

/// Counts the entry. @return whether the same alert came already in this second.
bool countAndCheckRepeat(const LockedLog& log, const LogEntry& entry)
{
    ++log->levelCounts[entry.level == 0 || entry.level == 1 ? entry.level : 2];
    return log->repeats.isRepeat(entry.file, entry.number, currentSecond());
}

/// The end of `source` that fits a record.
std::string_view keptSource(const char* source)
{
    const std::string_view text = orEmpty(source);
    constexpr std::size_t kRoom = sizeof YsErrRec::source - 1;
    if (text.size() <= kRoom) return text;
    const std::size_t start = text.size() - kRoom;
    return text.substr(startsCharacter(source, start) ? start : start + 1);
}

YsErrRec* makeRecord(const LogEntry& entry, const char* text)
{
    void* block = nullptr;
    if (YkMemAllocNoEmer(sizeof(YsErrRec), &block) != kOk) return nullptr;

    const bool isDeferred = entry.file >= 0;
    auto* record = new (block) YsErrRec{};
    record->fileId = isDeferred ? entry.file : YsErrRec::kFinal;
    record->number = entry.number;
    record->level = entry.level;
    record->callerValue = entry.callerValue;
    record->moduleId = isDeferred ? entry.file : ~entry.file;
    copyText(record->source, sizeof record->source, keptSource(entry.source));
    copyText(record->text, sizeof record->text, text);
    return record;
}

int hostLevel(int level)
{
    return level == 1 ? host::kLevelWarning : level == 2 ? host::kLevelNote : host::kLevelError;
}

/// Takes a copy, since the host may empty the list while it is being told.
void forwardToHost(const YsErrRec record)
{
    const int level = hostLevel(record.level);
    if (EsControlHasForm()) {
        EsLogControl(EsControlGetForm(), EsControlGetField(), level, "%s", record.text);
        EsEnter(kHostGroupForm, EsControlGetForm());
        EsLogGeneral(EsControlGetForm(), EsControlGetField(), level, "%s", record.text);
        EsLeave();
        return;
    }
    EsLogGeneral(EsGeneralGetName(), EsGeneralGetLabel(), level, "%s", record.text);
    if (record.fileId > 0) {
        EsEnter(kHostGroupOperation, EsGeneralGetName());
        EsLogGeneral(EsGeneralGetName(), EsGeneralGetLabel(), level, "%s", record.text);
        EsLeave();
    }
}

int countUpToLevel(const RecordList& records, int level)
{
    return records.count(
        [&](const YsErrRec& record) { return record.text[0] != '\0' && record.level <= level; });
}

/// Lets the host react to the errors on its stack before they are shown.
void consultHost()
{
    const bool hasErrorsToHandle = host::kIgnoresFailures.find() && host::kModeSwitch.askOr(0) &&
                                   !host::kIgnoresFailures.askOr(1) && YkErrCheck(host::kLevelError);
    if (!hasErrorsToHandle) return;

    if (host::kToleratesFailures.askOr(1))
        YgActiveErrOccurred = 0;
    else
        host::kAfterFailure.notify();
}

bool retireRecords()
{
    const LockedLog log;
    if (!resolveDeferredRecords(log->records.oldest())) return false;
    if (countUpToLevel(log->records, 0) > 0) YgActiveErrOccurred = 1;
    log->records.clear();
    return true;
}

} // namespace

void tesk::makeErrorLog()
{
    errorLogTable.make();
    // The log has to work when memory has run out, and the first use of its mutex may allocate.
    YkErrClear();
}

void tesk::endErrorLog()
{
    errorLogTable.end();
}

std::uint32_t tesk::currentSecond()
{
    return static_cast<std::uint32_t>(YkTime());
}

int tesk::record(const LogEntry& entry, const char* text)
{
    const LockedLog log;
    if (countAndCheckRepeat(log, entry)) return kOk;

    YsErrRec* record = makeRecord(entry, text);
    if (!record) return kFailure;
    log->records.append(record);
    if (EsIsEnabled()) forwardToHost(*record);
    return kOk;
}

void tesk::recordWithoutText(const LogEntry& entry)
{
    countAndCheckRepeat(LockedLog(), entry);
}

int YkErrDisplay()
{
    consultHost();
    if (!retireRecords()) return kFailure;
    EsReport();
    return kOk;
}

int YkErrClear()
{
    LockedLog()->records.clear();
    return kOk;
}

int YkErrDelLast()
{
    return resultOf(LockedLog()->records.removeOldest());
}

int YkErrCnt()
{
    return LockedLog()->records.count([](const YsErrRec&) { return true; });
}

int YkErrCntLevel(int level)
{
    const LockedLog log;
    return resolveDeferredRecords(log->records.oldest()) ? countUpToLevel(log->records, level) : 0;
}

int YkErrInq(int index, int* module, int* number, int* level)
{
    *number = *level = 0;
    const LockedLog log;
    const YsErrRec* record = index < 0 ? nullptr : log->records.oldest();
    for (; record && index > 0; --index) record = record->next;
    if (!record) return kFailure;

    *module = record->moduleId;
    *number = record->number;
    *level = record->level;
    return kOk;
}

int YkErrIsLogged(int module, int number)
{
    const auto matches = [&](const YsErrRec& record) {
        return record.moduleId == module && record.number == number;
    };
    return LockedLog()->records.count(matches) > 0;
}

void YkErrStatus(int* level0, int* level1, int* otherLevels)
{
    const LockedLog log;
    int* counter = log->levelCounts;
    for (int* out : {level0, level1, otherLevels}) {
        if (out)
            *out = *counter;
        else
            *counter = 0;
        ++counter;
    }
}

int YkErrCheck(int level)
{
    return EsCheck(level, kHostCheckKind);
}
