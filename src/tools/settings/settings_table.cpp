#include "tools/settings/settings_table.h"

#include "tesk/tools/text.h"
#include "tools/memory/block.h"

#include <algorithm>

namespace tesk {

constinit SettingsTable mainSettings;
constinit SettingsTable languageDefaults;

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, asciiUpper, asciiUpper);
}

YsAcmEntry* SettingsTable::find(std::string_view key) const
{
    for (YsAcmEntry& entry : entries())
        if (entry.key.view() == key) return &entry;
    return nullptr;
}

YsAcmEntry* SettingsTable::findInAnyCase(std::string_view key) const
{
    for (YsAcmEntry& entry : entries())
        if (equalIgnoringAsciiCase(entry.key, key)) return &entry;
    return nullptr;
}

const char* SettingsTable::valueOf(const char* key) const
{
    const YsAcmEntry* entry = key ? find(key) : nullptr;
    return entry ? entry->value : nullptr;
}

bool SettingsTable::append(const SettingKey& key, const char* value)
{
    if (count_ == capacity_) {
        constexpr std::size_t kFirstCapacity = 32;
        const std::size_t capacity = std::max(2 * capacity_, kFirstCapacity);
        if (!resize(entries_, capacity)) return false;
        capacity_ = capacity;
    }
    YsAcmEntry entry{key, nullptr};
    if (!replaceValue(entry, value)) return false;
    entries_[count_++] = entry;
    return true;
}

bool SettingsTable::replaceValue(YsAcmEntry& entry, const char* value)
{
    char* copy = nullptr;
    if (YkStrDup(value, &copy) != kOk) return false;
    freeAndClear(entry.value);
    entry.value = copy;
    return true;
}

void SettingsTable::clear()
{
    for (YsAcmEntry& entry : entries()) freeAndClear(entry.value);
    freeAndClear(entries_);
    count_ = capacity_ = 0;
}

} // namespace tesk
