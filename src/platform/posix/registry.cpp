#include "platform/registry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <strings.h>

namespace tesk::platform {
namespace {

constexpr RegistryResult kNotFound = 2;
constexpr RegistryResult kOutOfMemory = 14;
constexpr RegistryResult kMoreData = 234;

struct IgnoringCase {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

/// Keys are never removed, so a handle is simply the address of one.
struct Key {
    std::map<std::string, Key, IgnoringCase> subKeys;
    std::map<std::string, std::string, IgnoringCase> texts;
};

struct Registry {
    std::mutex mutex;
    Key currentUser;
    Key localMachine;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

template <typename Operation>
RegistryResult withKey(YkHandle handle, Operation operation)
{
    const std::lock_guard lock(registry().mutex);
    try {
        return operation(*static_cast<Key*>(handle));
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
}

enum class IfMissing { Fail, Create };

RegistryResult descend(YkHandle parent, const char* path, IfMissing ifMissing, YkHandle& reached)
{
    return withKey(parent, [&](Key& top) {
        Key* key = &top;
        for (std::string_view rest = path ? path : ""; !rest.empty();) {
            const std::string name(rest.substr(0, rest.find('\\')));
            rest.remove_prefix(std::min(name.size() + 1, rest.size()));
            if (name.empty()) continue;
            if (ifMissing == IfMissing::Fail && !key->subKeys.contains(name)) return kNotFound;
            key = &key->subKeys[name];
        }
        reached = key;
        return kRegistryOk;
    });
}

RegistryResult store(const std::string& text, std::span<char> bytes)
{
    if (text.size() >= bytes.size()) return kMoreData;
    std::copy_n(text.c_str(), text.size() + 1, bytes.begin());
    return kRegistryOk;
}

} // namespace

RegistryKey::RegistryKey(Hive hive)
    : handle_(hive == Hive::LocalMachine ? &registry().localMachine : &registry().currentUser)
{
}

RegistryKey::~RegistryKey() = default;

RegistryResult RegistryKey::openToRead(const RegistryKey& parent, const char* path)
{
    return descend(parent.handle_, path, IfMissing::Fail, handle_);
}

RegistryResult RegistryKey::openToWrite(const RegistryKey& parent, const char* path, RegistryView /*view*/)
{
    return openToRead(parent, path);
}

RegistryResult RegistryKey::create(const RegistryKey& parent, const char* path, RegistryView /*view*/)
{
    return descend(parent.handle_, path, IfMissing::Create, handle_);
}

RegistryResult RegistryKey::subKeyName(unsigned index, std::span<char> name) const
{
    return withKey(handle_, [&](const Key& key) {
        if (index >= key.subKeys.size()) return kRegistryNoMoreItems;
        return store(std::next(key.subKeys.begin(), index)->first, name);
    });
}

RegistryResult RegistryKey::read(const char* name, std::span<char> bytes, RegistryValue& value) const
{
    return withKey(handle_, [&](const Key& key) {
        const auto found = key.texts.find(name ? name : "");
        if (found == key.texts.end()) return kNotFound;
        value = {RegistryValue::Type::Text, found->second.size() + 1};
        return store(found->second, bytes);
    });
}

RegistryResult RegistryKey::writeText(const char* name, const char* text)
{
    return withKey(handle_, [&](Key& key) {
        key.texts.insert_or_assign(name ? name : "", text);
        return kRegistryOk;
    });
}

} // namespace tesk::platform
