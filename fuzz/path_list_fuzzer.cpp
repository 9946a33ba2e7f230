// The data manager's file gives entries that can each be checked and removed.
#include "harness.h"

void tesk::fuzz::run(const std::string& input)
{
    writeFile(YgPathsName, input);
    DmPathInit();

    char entry[256];
    int accessResult = 0;
    for (int first = 1; DmPathGet(&first, entry, sizeof entry) == 0;) {
        DmPathIsOkay(entry, &accessResult);
        DmPathDel(entry);
    }
    int first = 1;
    require(DmPathGet(&first, entry, sizeof entry) == 1);
}
