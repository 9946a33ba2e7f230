#include "tools/errors/catalog.h"

#include "tesk/tools/text_files.h"
#include "tools/result.h"

namespace tesk {
namespace {

struct ModuleTexts {
    const char* alertFile;
    const char* messageFile;
    ModuleFiles ids;
};

ModuleTexts& textsOf(Module module)
{
    static constinit ModuleTexts modules[] = {
        {"Tools.ALERT", "Tools.MSG", {}}, {"Math.ALERT", "Math.MSG", {}}, {"Dmgr.ALERT", "Dmgr.MSG", {}}};
    return modules[static_cast<int>(module)];
}

} // namespace

ModuleFiles& filesOf(Module module)
{
    return textsOf(module).ids;
}

bool loadModuleTexts(Module module)
{
    ModuleTexts& texts = textsOf(module);
    return YkErrLoadFile(texts.alertFile, &texts.ids.alerts) == kOk &&
           YkMsgLoadFile(texts.messageFile, &texts.ids.messages) == kOk;
}

} // namespace tesk
