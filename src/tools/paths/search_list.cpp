#include "tools/paths/search_list.h"

#include "platform/file_system.h"
#include "tesk/tools/language.h"
#include "tesk/tools/text.h"
#include "tools/host.h"
#include "tools/paths/path_list.h"
#include "tools/paths/path_text.h"
#include "tools/result.h"

#include <optional>

using namespace tesk;

char tesk::YkPathRoot[256];
char tesk::YkPathInstallDir[261];

int YgPathFindPDMSkip = 0;

namespace {

enum LookupMode { kTrustInstallation = 0, kLocalOnly = 2 };

YkPathNode* searchList = nullptr;

/// The caller's buffer, which holds a bare name until the path of that file is found.
struct Lookup {
    char* name;
    int size;

    /// The answer for a name that is not looked for in other folders.
    std::optional<bool> answerAtOnce() const
    {
        if (*name == '\0') return storePath(name, size, YkPathRoot);
        if (platform::exists(name)) return true;
        if (findDelimiter(name, kSeparator) != kNotFound) return false;
        return std::nullopt;
    }

    template <typename Path>
    bool accept(const Path& candidate) const
    {
        return candidate.isWhole() && storePath(name, size, candidate);
    }

    /// Takes the file of that name in the folder that the `pieces` spell, when there is one.
    template <typename Path = StoredPath, typename... Pieces>
    bool findsIn(const Pieces&... pieces) const
    {
        const Path candidate(pieces..., name);
        return platform::exists(candidate.c_str()) && accept(candidate);
    }
};

bool findsInInstallation(const Lookup& lookup, const char* folder, int mode)
{
    char locale[8] = "";
    YkLangGetLocale(locale, sizeof locale);
    if (lookup.findsIn(YkPathRoot, "languages\\", locale, kSeparator, folder, kSeparator)) return true;
    if (mode != kTrustInstallation) return lookup.findsIn(YkPathRoot, folder, kSeparator);
    return lookup.accept(StoredPath(YkPathRoot, folder, kSeparator, lookup.name));
}

} // namespace

bool tesk::hasSearchPaths()
{
    return searchList != nullptr;
}

int YkPathSet(const char* directory)
{
    const auto given = withBackslashes<SystemPath>(orEmpty(directory));
    if (!given.isWhole()) return kFailure;
    if (given.empty()) return kOk;

    const auto entry = joinPath<StoredPath>(given, "");
    if (!entry.isWhole()) {
        YkPrintf("\nYkPathSet: Path exceeds %d characters.\n", kLongestStoredPath);
        return kFailure;
    }
    YkPathNode** const link = findLink(&searchList, entry);
    if (*link) return kOk;
    if (!insertPath(link, entry)) return kFailure;
    host::kSearchPathAdded.notify(directory);
    return kOk;
}

int YkPathDel(char* directory)
{
    return YkPathDelUtil(&searchList, directory);
}

int YkPathLogged(char* directory)
{
    turnSlashes(directory);
    return directory && *findLink(&searchList, directory);
}

void YkPathFree()
{
    freePaths(&searchList);
}

int YkPathFind(char* name, int size)
{
    if (!name) return 0;
    const Lookup lookup{name, size};
    if (const auto answer = lookup.answerAtOnce()) return *answer;

    for (const YkPathNode* node = searchList; node; node = node->next)
        if (lookup.findsIn<WorkPath>(node->path)) return 1;
    return host::kFindFile.askOr(0, name, name, size);
}

int YkPathFindIn(char* name, int size, const char* folder, int mode)
{
    if (!name || size < 1) return 0;
    const Lookup lookup{name, size};
    if (const auto answer = lookup.answerAtOnce()) return *answer;

    if (lookup.findsIn(".\\local\\") || (folder && lookup.findsIn(".\\", folder, kSeparator))) return 1;
    if (mode == kLocalOnly) return 0;
    if (folder && findsInInstallation(lookup, folder, mode)) return 1;

    for (const YkPathNode* node = searchList; node; node = node->next)
        if (lookup.findsIn(node->path) || (folder && lookup.findsIn(node->path, folder, kSeparator)))
            return 1;
    return 0;
}

int YkPathFindPDM(char* name, int size, char* version, int versionSize, int latestRevision, int option)
{
    if (YgPathFindPDMSkip) {
        YgPathFindPDMSkip = 0;
        return 0;
    }
    if (!name || host::kDataManagementActive.valueOr(0) != 1) return 0;

    StoredPath found;
    StoredPath foundVersion;
    const int answer = host::kFindManagedFile.askOr(kFailure, name, version, found.data(),
                                                    foundVersion.data(), latestRevision, option);
    if (answer != kOk || !storePath(name, size, found)) return 0;
    if (version) copyText(version, versionSize, foundVersion);
    return 1;
}
