// The process-wide tables that live from the library's loading to its unloading. The library's set-up makes
// them and takes them down, in an order of its own: the runtime's order for statics of different files is
// the linker's, and differs between the builds.
#pragma once

#include <new>

namespace tesk {

/// Room for one such table, which is made and ended only when it is told to.
template <typename T>
class LoadTimeTable {
public:
    constexpr LoadTimeTable() = default;
    LoadTimeTable(const LoadTimeTable&) = delete;
    LoadTimeTable& operator=(const LoadTimeTable&) = delete;

    void make() { new (storage_) T(); }
    void end() { get().~T(); }

    T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }
    T& operator*() { return get(); }
    T* operator->() { return &get(); }

private:
    alignas(T) unsigned char storage_[sizeof(T)] = {};
};

void makeLoggedLabels();
void endLoggedLabels();

/// The registry of names: addresses, numbers and self-tests.
void makeSymbolRegistry();
void endSymbolRegistry();

void makeProfilerTables();
void endProfilerTables();

/// The error log's records, counters and repeat table.
void makeErrorLog();
void endErrorLog();

} // namespace tesk
