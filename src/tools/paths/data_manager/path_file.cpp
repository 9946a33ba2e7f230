// The file that keeps the list between runs: one path a line, with empty lines and "#" comments.
#include "tesk/tools/data_manager.h"

#include "platform/file_system.h"
#include "tesk/tools/settings.h"
#include "tesk/tools/text.h"
#include "tools/errors/report.h"
#include "tools/files/lines.h"
#include "tools/files/replacement_file.h"
#include "tools/host.h"
#include "tools/paths/data_manager/data_folders.h"

using namespace tesk;

char YgPathsName[16] = "_paths";

namespace {

bool saveIsAllowed(int force)
{
    return (force || !YkConfigNo("Yk.AutoSavePaths")) && !host::kModeSwitch.askOr(0);
}

void reportInaccessible(const char* name)
{
    host::showMessage(message(ToolsMessage::CannotAccessPathFile, name).c_str());
}

} // namespace

int DmPathInit()
{
    WorkPath name(YgPathsName);
    if (!YkPathFind(name.data(), WorkPath::kSize)) return kOk;

    Stream file(name.c_str(), "r");
    if (!file) reportInaccessible(name.c_str());

    // With room to spare, so that a path that is too long is refused rather than cut to another one.
    using Line = FixedText<platform::kPathCapacity>;
    for (std::optional<Line> line; file && (line = readLine<Line>(file.get()));) {
        char* const path = line->data();
        YkStrRem(path);
        if (int added = 0; path[0] != '\0' && path[0] != '#') DmPathSet(path, 0, &added);
    }
    return kOk;
}

int DmPathSave(int force)
{
    if (!saveIsAllowed(force)) return kOk;

    // Written beside the old list and swapped in, so that a full disk cannot empty it.
    ReplacementFile file(YgPathsName);
    file.write("\n");
    for (const YkPathNode* folder = dataFolders.head; folder; folder = folder->next)
        file.write(folder->path, "\n\n");
    if (file.commit()) return kOk;

    reportInaccessible(YgPathsName);
    return kFailure;
}
