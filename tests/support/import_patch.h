#pragma once

#include <vector>

namespace tesk::test {

#if defined(_WIN32)
inline constexpr bool kIsWindows = true;
#else
inline constexpr bool kIsWindows = false;
#endif

/// While it lives, the library's calls to a function of the system go to `replacement` instead. This is how
/// tests make the system fail under the very library that ships. The test's own calls are not diverted, so
/// a replacement can call the real function. A name that the library does not import is passed over.
class ImportPatch {
public:
    template <typename Function>
    ImportPatch(const char* name, Function* replacement)
    {
        for (void** slot : findSlots(name)) {
            saved_.push_back({slot, *slot});
            overwrite(slot, reinterpret_cast<void*>(replacement));
        }
    }
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;
    ~ImportPatch()
    {
        for (const Saved& saved : saved_) overwrite(saved.slot, saved.function);
    }

private:
    struct Saved {
        void** slot;
        void* function;
    };

    static std::vector<void**> findSlots(const char* name);
    static void overwrite(void** slot, void* function);

    std::vector<Saved> saved_;
};

} // namespace tesk::test
