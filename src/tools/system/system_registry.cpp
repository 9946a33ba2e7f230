#include "tesk/tools/system_registry.h"

#include "platform/registry.h"
#include "tesk/tools/text.h"
#include "tools/result.h"
#include "tools/text/fixed_text.h"

#include <algorithm>

using namespace tesk;
using namespace tesk::platform;

namespace {

constexpr int kValueSize = 260;
constexpr int kSearchedValueSize = 256;
constexpr int kKeyNameSize = 256;

/// The answers of a search, beside the system's errors.
constexpr RegistryResult kFound = 1;
constexpr RegistryResult kNotPresent = kRegistryNoMoreItems;

/// The bytes before the first NUL, which a stored text may lack.
std::string_view textIn(const char* bytes, const RegistryValue& value)
{
    return {bytes, std::find(bytes, bytes + value.size, '\0')};
}

/// Mail programs store UTF-16 as a binary value. Its zero bytes are dropped, and two in a row end it.
FixedText<kSearchedValueSize + 1> narrowed(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find(std::string_view("\0\0", 2)));
    FixedText<kSearchedValueSize + 1> text;
    *std::remove_copy(bytes.begin(), bytes.end(), text.data(), '\0') = '\0';
    return text;
}

RegistryResult readSearchedValue(const RegistryKey& key, const char* name, char* out, int size)
{
    char bytes[kSearchedValueSize];
    RegistryValue value;
    if (key.read(name, bytes, value) != kRegistryOk) return kNotPresent;

    if (value.type == RegistryValue::Type::Binary)
        copyText(out, size, narrowed({bytes, value.size}));
    else if (value.type == RegistryValue::Type::Text && textIn(bytes, value).size() > 1)
        copyText(out, size, textIn(bytes, value));
    return kFound;
}

/// Searches depth first, a key's sub-keys before its own values. `out` is empty unless a text is found.
/// @return `kFound`, `kNotPresent`, or the error that opening `subKey` met.
RegistryResult YkRegFindValue(const RegistryKey& root, const char* subKey, const char* valueName, char* out,
                              int size)
{
    copyText(out, size, "");
    RegistryKey key;
    if (const RegistryResult error = key.openToRead(root, subKey); error != kRegistryOk) return error;

    // A sub-key that cannot be opened is passed over, whatever the reason: it may be closed to us, or
    // have a name that the code page cannot spell.
    char name[kKeyNameSize];
    for (unsigned index = 0; key.subKeyName(index, name) == kRegistryOk; ++index)
        if (YkRegFindValue(key, name, valueName, out, size) == kFound) return kFound;
    return readSearchedValue(key, valueName, out, size);
}

bool findMailSetting(const char* valueName, char* out, int size)
{
    if (!out || size < 1) return false;
    return YkRegFindValue(RegistryKey(Hive::CurrentUser), "", valueName, out, size) == kFound &&
           std::strlen(out) > 1;
}

bool findSenderDetail(const char* valueName, char* out, int size)
{
    if (size < 1) return false;
    const bool found = findMailSetting(valueName, out, size);
    YkStrReplace(out, ',', '_');
    YkStrReplace(out, ' ', '_');
    return found;
}

} // namespace

int YkRegistryGet(int hive, const char* key, const char* value, char* out)
{
    if (!out) return kFailure;
    out[0] = '\0';

    const RegistryKey root(hive == kHiveLocalMachine ? Hive::LocalMachine : Hive::CurrentUser);
    RegistryKey opened;
    char bytes[kValueSize];
    RegistryValue stored;
    if (opened.openToRead(root, key) != kRegistryOk || opened.read(value, bytes, stored) != kRegistryOk)
        return kFailure;

    const std::string_view text = textIn(bytes, stored);
    return resultOf(text.size() < kValueSize && copyText(out, kValueSize, text));
}

int YkRegistrySet(int hive, const char* key, const char* value, const char* text)
{
    if (!key || !text) return kOk;

    const RegistryKey root(hive >= kHiveLocalMachine ? Hive::LocalMachine : Hive::CurrentUser);
    const RegistryView view = hive == kHiveLocalMachine ? RegistryView::Own : RegistryView::Of64Bits;
    RegistryKey opened;
    RegistryResult result = opened.openToWrite(root, key, view);
    if (result != kRegistryOk) result = opened.create(root, key, view);
    return result == kRegistryOk ? opened.writeText(value, text) : result;
}

int YkProgramFileDir(char* out, int size)
{
    constexpr const char* kKey = R"(Software\Microsoft\Windows\CurrentVersion)";
    char folder[kValueSize];
    for (const int hive : {kHiveLocalMachine, kHiveCurrentUser})
        if (YkRegistryGet(hive, kKey, "ProgramFilesDir", folder) == kOk) return YkStrCpy(out, folder, size);
    return YkStrCpy(out, R"(C:\Program Files)", size);
}

int YkFindSmtpServer(char* out, int size)
{
    return resultOf(findMailSetting("SMTP Server", out, size));
}

int YkFindSmtpUserInfo(char* address, int addressSize, char* name, int nameSize, char* organisation,
                       int organisationSize)
{
    if (!address || !name || !organisation) return kFailure;
    const bool hasAddress = findSenderDetail("SMTP Email Address", address, addressSize);
    const bool hasName = findSenderDetail("SMTP Display Name", name, nameSize);
    const bool hasOrganisation = findSenderDetail("SMTP Organization Name", organisation, organisationSize);
    return resultOf(hasAddress || hasName || hasOrganisation);
}
