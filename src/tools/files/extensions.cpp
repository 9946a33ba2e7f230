#include "tesk/tools/file_names.h"

#include "tesk/tools/settings.h"
#include "tesk/tools/text_parsing.h"
#include "tools/paths/path_text.h"
#include "tools/result.h"

#include <algorithm>

using namespace tesk;

char YgNQPrtExt[8] = "R5PRT";
char YgNQDrwExt[8] = "R5DRW";
char YgNQCamExt[8] = "R5CAM";
char YgNQSkhExt[8] = "R5SKH";

namespace {

/// A path, split at the last dot of its last component.
struct Dotted {
    std::string_view stem;      ///< all of the path when there is no such dot
    const char* extension = ""; ///< points into the path

    explicit Dotted(const char* path) : stem(orEmpty(path))
    {
        const std::size_t last = findLastDelimiter(stem, ".\\/");
        if (last == kNotFound || stem[last] != '.') return;
        stem = stem.substr(0, last);
        extension = path + last + 1;
    }
};

/// Puts a dot and `extension` after the first `length` bytes of `path`, when they fit.
int putExtension(char* path, int size, std::size_t length, std::string_view extension)
{
    const WorkPath ending(".", extension);
    return resultOf(ending.isWhole() && storePath(path + length, size - static_cast<int>(length), ending));
}

} // namespace

char* YkFileExt(const char* path)
{
    static char extension[16];
    copyText(extension, sizeof extension, Dotted(path).extension);
    return extension;
}

int YkFileValidExt(const char* path)
{
    const std::string_view extension = Dotted(path).extension;
    const char* const documents[] = {YgNQExt, "YK", YgNQPrtExt, YgNQDrwExt, YgNQCamExt, YgNQSkhExt};
    return std::ranges::any_of(documents,
                               [&](const char* known) { return equalIgnoringCase(extension, known); });
}

char* YkFileRmExt(char* path)
{
    if (!path || !YkFileValidExt(path)) return nullptr;
    char* const end = path + Dotted(path).stem.size();
    *end = '\0';
    return end;
}

int YkFileRmExt2(char* path)
{
    const Dotted parts(path);
    const int version = YkStrIsInt(parts.extension);
    if (path && version == 0) path[parts.stem.size()] = '\0';
    return version;
}

int YkFileSetExt(char* path, int size, const char* extension)
{
    const Dotted parts(path);
    if (!path || !extension || equalIgnoringCase(parts.extension, extension)) return kFailure;
    return putExtension(path, size, parts.stem.size(), extension);
}

int YkFileSetExt2(char* path, const char* extension, int size)
{
    const Dotted parts(path);
    if (!path || !extension || equalIgnoringCase(parts.extension, extension)) return kFailure;
    const std::string_view kept = YkStrIsInt(parts.extension) != 0 ? path : parts.stem;
    const std::ptrdiff_t room = size - std::ssize(orEmpty(extension)) - 2;
    return room < 0 ? kFailure : putExtension(path, size, cutAt(kept, room).size(), extension);
}
