#include "tesk/tools/paths.h"

#include "tesk/tools/files.h"
#include "tools/paths/path_text.h"
#include "tools/paths/search_list.h"

using namespace tesk;

int YkPathLangExist(const char* locale)
{
    const WorkPath folder(YkPathRoot, "languages\\", orEmpty(locale), "\\text");
    return folder.isWhole() && YkFileExists(folder.c_str());
}
