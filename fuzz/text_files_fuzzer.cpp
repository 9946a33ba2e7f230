// A file is read as the Tools alerts, whose texts are then run as formats, and as messages.
#include "harness.h"

void tesk::fuzz::run(const std::string& input)
{
    writeFile("text/Tools.ALERT", input);
    YkErrInt(1, -1);
    YkErrStr(2, "text");
    YkErrLogNum(YkToolsErrID(), 3, "", 0);
    YkErrLogVa(YkToolsErrID(), 4, 0, "", 0, "deferred");
    require(YkErrDisplay() == 0);

    int messages = -1;
    writeFile("text/Fuzzed.MSG", input);
    require(YkMsgLoadFile("Fuzzed.MSG", &messages) == 0);
    for (int index = -1; index < 64; ++index)
        require(std::string(YkMsg(messages, index)).size() <= input.size() + 1);
    YkMsgFree();
}
