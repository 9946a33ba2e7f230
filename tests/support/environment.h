// The environment of the test's process, as the library sees it.
#pragma once

#include "support/import_patch.h"
#include "tesk/tools/paths.h"

#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>

namespace tesk::test {

/// Sets an environment variable; an empty value removes it.
inline void setVariable(const std::string& name, const std::string& value)
{
    static std::list<std::string> settings; // the runtime may keep the text itself
    putenv(settings.emplace_back(value.empty() && !kIsWindows ? name : name + "=" + value).data());
}

/// The full Windows path of something in the current folder, or of that folder.
inline std::string fullPath(const std::string& path = ".")
{
    char full[512] = "";
    YkPathReal(0, path.c_str(), full, sizeof full);
    return full;
}

/// While it lives, the library is told that the running program lies elsewhere; at first, nowhere.
class ProgramLocation {
public:
    void moveTo(const std::filesystem::path& absolute) { (path_ = absolute).make_preferred(); }

private:
    static std::ptrdiff_t readLink(const char* /*link*/, char* out, std::size_t size)
    {
        return path_.empty() ? -1 : path_.string().copy(out, size);
    }
    static unsigned readModuleName(void* /*module*/, wchar_t* out, unsigned size)
    {
        const std::size_t length = path_.wstring().copy(out, size - 1);
        out[length] = 0;
        return static_cast<unsigned>(length);
    }

    static inline std::filesystem::path path_;
    ImportPatch posix_{"readlink", readLink}, windows_{"GetModuleFileNameW", readModuleName};
};

} // namespace tesk::test
