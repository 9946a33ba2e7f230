// The system's registry. On Linux it lives in the process, and starts empty.
#pragma once

#include "tesk/system_types.h"

#include <cstddef>
#include <span>

namespace tesk::platform {

/// Errors are the system's numbers, which some exports hand on.
using RegistryResult = int;

inline constexpr RegistryResult kRegistryOk = 0;
inline constexpr RegistryResult kRegistryAccessDenied = 5;
inline constexpr RegistryResult kRegistryNoMoreItems = 259;

enum class Hive { CurrentUser, LocalMachine };

/// Which registry a process of 32 bits would see: its own, or that of 64-bit programs.
enum class RegistryView { Own, Of64Bits };

struct RegistryValue {
    enum class Type { Text, Binary, Other };

    Type type = Type::Other;
    std::size_t size = 0; ///< in bytes; a text need not end in a NUL
};

/// A key, closed until one of the `open` functions or `create` succeeds. Paths and names ignore case.
class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey(); // NOLINT(performance-trivially-destructible): only on Linux

    /// The top key of a hive, which is always open.
    explicit RegistryKey(Hive hive);

    RegistryResult openToRead(const RegistryKey& parent, const char* path);
    RegistryResult openToWrite(const RegistryKey& parent, const char* path, RegistryView view);
    RegistryResult create(const RegistryKey& parent, const char* path, RegistryView view);

    /// Stores the terminated name of a sub-key. @return `kRegistryNoMoreItems` past the last one.
    RegistryResult subKeyName(unsigned index, std::span<char> name) const;

    /// Fails when the value does not fit into `bytes`. A null `name` is the key's default value.
    RegistryResult read(const char* name, std::span<char> bytes, RegistryValue& value) const;

    RegistryResult writeText(const char* name, const char* text);

private:
    YkHandle handle_ = nullptr;
};

} // namespace tesk::platform
