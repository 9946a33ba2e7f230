#include "support/import_patch.h"

#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <map>
#include <span>
#include <sys/mman.h>
#include <unistd.h>

namespace tesk::test {

std::vector<void**> ImportPatch::findSlots(const char* name)
{
    const link_map* library = nullptr;
    dlinfo(dlopen("libTesk_Core.so", RTLD_NOW | RTLD_NOLOAD), RTLD_DI_LINKMAP, &library);

    std::map<Elf64_Sxword, Elf64_Xword> dynamic;
    for (const Elf64_Dyn* entry = library->l_ld; entry->d_tag != DT_NULL; ++entry)
        dynamic[entry->d_tag] = entry->d_un.d_val;
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(dynamic[DT_SYMTAB]);
    const auto* names = reinterpret_cast<const char*>(dynamic[DT_STRTAB]);

    std::vector<void**> slots;
    for (const auto& [table, size] : {std::pair(DT_JMPREL, DT_PLTRELSZ), std::pair(DT_RELA, DT_RELASZ)}) {
        const std::span relocations(reinterpret_cast<const Elf64_Rela*>(dynamic[table]),
                                    dynamic[size] / sizeof(Elf64_Rela));
        for (const Elf64_Rela& relocation : relocations)
            if (std::strcmp(names + symbols[ELF64_R_SYM(relocation.r_info)].st_name, name) == 0)
                slots.push_back(reinterpret_cast<void**>(library->l_addr + relocation.r_offset));
    }
    return slots;
}

void ImportPatch::overwrite(void** slot, void* function)
{
    const std::uintptr_t pageSize = sysconf(_SC_PAGESIZE);
    const std::uintptr_t page = reinterpret_cast<std::uintptr_t>(slot) / pageSize * pageSize;
    mprotect(reinterpret_cast<void*>(page), pageSize, PROT_READ | PROT_WRITE);
    *slot = function;
}

} // namespace tesk::test
