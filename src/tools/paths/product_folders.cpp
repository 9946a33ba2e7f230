#include "tesk/tools/paths.h"

#include "platform/file_system.h"
#include "tesk/tools/files.h"
#include "tesk/tools/globals.h"
#include "tesk/tools/system_registry.h"
#include "tesk/tools/text.h"
#include "tools/paths/path_text.h"
#include "tools/paths/search_list.h"
#include "tools/result.h"

using namespace tesk;

namespace {

constexpr const char* kShellFolders = R"(Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders)";

} // namespace

int YkPathInstallGet(char* out, int size)
{
    return YkStrCpy(out, YkPathInstallDir, size);
}

int YkPathLangExist(const char* locale)
{
    const WorkPath folder(YkPathRoot, "languages\\", orEmpty(locale), "\\text");
    return folder.isWhole() && YkFileExists(folder.c_str());
}

int YkPathUserFiles(char* out, int size)
{
    if (!out) return kFailure;
    SystemPath documents;
    YkRegistryGet(kHiveCurrentUser, kShellFolders, "Personal", documents.data());
    if (trimmed(documents).empty()) return resultOf(copyText(out, size, ".\\archive"));
    return copyText(out, size, documents) ? YkPathCompose(out, size, YgCompanyProduct, 0) : kFailure;
}

int YkFileFind(const char* folder, const char* name, char* out, int size)
{
    if (!folder || !name || !out) return 0;
    const WorkPath local(".\\", folder, kSeparator, name);
    const WorkPath installed(YkPathRoot, folder, kSeparator, name);
    if (local.isWhole() && YkPathReal(0, local.c_str(), out, size) == kOk && platform::exists(out)) return 1;
    return copyText(out, size, installed) && installed.isWhole() && platform::exists(out);
}
