#pragma once

#include "tools/text/fixed_text.h"

#include <span>
#include <string_view>

namespace tesk {

using SettingKey = FixedText<64>;

struct YsAcmEntry {
    SettingKey key;
    char* value; ///< a block that the table owns
};

/// Settings in the order in which they came. What fails for want of memory is logged and changes no setting.
class SettingsTable {
public:
    SettingsTable() = default;
    SettingsTable(const SettingsTable&) = delete;
    SettingsTable& operator=(const SettingsTable&) = delete;
    ~SettingsTable() { clear(); }

    bool empty() const { return count_ == 0; }

    /// The first entry with that key, or null.
    YsAcmEntry* find(std::string_view key) const;
    YsAcmEntry* findInAnyCase(std::string_view key) const;

    /// The value of the first entry with that key; null when there is none or the key is null.
    const char* valueOf(const char* key) const;

    bool append(const SettingKey& key, const char* value);
    static bool replaceValue(YsAcmEntry& entry, const char* value);
    void clear();

private:
    std::span<YsAcmEntry> entries() const { return {entries_, count_}; }

    YsAcmEntry* entries_ = nullptr;
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;
};

extern SettingsTable mainSettings;
extern SettingsTable languageDefaults;

/// Keys and option names are compared alike in every code page.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace tesk
