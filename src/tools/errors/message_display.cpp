#include "tesk/tools/text_files.h"

#include "tesk/tools/text.h"
#include "tools/errors/catalog.h"
#include "tools/host.h"
#include "tools/memory/block.h"
#include "tools/text/multibyte.h"

#include <climits>

using namespace tesk;

int YgMsgGuiIsUp = 0;

namespace {

// What the host's message window is to do.
constexpr int kShow = 1;
constexpr int kAsk = 2;

const char* questionText(int question)
{
    constexpr int kFirstQuestion = 219;
    const bool overflows = question > INT_MAX - kFirstQuestion;
    return YkMsg(filesOf(Module::Tools).messages, overflows ? -1 : kFirstQuestion + question);
}

} // namespace

int YkMessage(const char* text)
{
    if (!YgMsgGuiIsUp) {
        YkPrintf("%s\n", orEmpty(text).data());
        return kOk;
    }
    int answer = 0;
    return resultOf(host::kMessageWindow.askOr(kOk, kShow, 1, text, &answer) == kOk);
}

int YkMessage2(int question)
{
    if (!YgMsgGuiIsUp) return kOk;

    // A copy, since an at-sign that was escaped would be a line break the second time.
    char* copy = nullptr;
    if (YkStrDup(questionText(question), &copy) != kOk) return kFailure;
    const Block<char> text(copy);
    YkStrProcNewline(text.get());

    int answer = 0;
    return resultOf(host::kMessageWindow.askOr(kFailure, kAsk, 1, text.get(), &answer) == kOk && answer >= 1);
}
