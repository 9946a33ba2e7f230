#include "support/import_patch.h"

#include <cstring>
#include <windows.h>

namespace tesk::test {
namespace {

template <typename T>
T* inLibrary(ULONGLONG offset)
{
    return reinterpret_cast<T*>(reinterpret_cast<char*>(GetModuleHandleA("Tesk_Core.dll")) + offset);
}

} // namespace

std::vector<void**> ImportPatch::findSlots(const char* name)
{
    const auto* headers = inLibrary<IMAGE_NT_HEADERS>(inLibrary<IMAGE_DOS_HEADER>(0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;

    std::vector<void**> slots;
    for (const auto* module = inLibrary<IMAGE_IMPORT_DESCRIPTOR>(imports); module->Name != 0; ++module) {
        void** slot = inLibrary<void*>(module->FirstThunk);
        for (const auto* entry = inLibrary<ULONGLONG>(module->OriginalFirstThunk); *entry != 0;
             ++entry, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(*entry)) continue;
            if (std::strcmp(inLibrary<char>(*entry + sizeof(WORD)), name) == 0) slots.push_back(slot);
        }
    }
    return slots;
}

void ImportPatch::overwrite(void** slot, void* function)
{
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = function;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

} // namespace tesk::test
