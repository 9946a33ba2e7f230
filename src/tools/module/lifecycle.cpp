#include "tesk/tools/module.h"

#include "platform/machine.h"
#include "tesk/tools_api.h"
#include "tools/errors/report.h"
#include "tools/host.h"
#include "tools/memory/storage_manager.h"
#include "tools/settings/symbols.h"

#include <algorithm>

using namespace tesk;

namespace {

void buildBanner()
{
    using namespace ToolsMessage;
    FixedText<sizeof YgCompanyCopyRight> banner(message(BannerProduct));
    for (const auto line :
         {BannerDescription, BannerCopyright, BannerRights, BannerLicence, BannerThirdParties}) {
        banner.append("\n");
        banner.append(message(line));
    }
    copyText(YgCompanyCopyRight, sizeof YgCompanyCopyRight, banner);
}

void readSwitch(const char* key, int& global)
{
    if (int isOn = 0; YkConfigYesOrNo(key, &isOn) == kOk) global = isOn;
}

void resetEscapeHooks()
{
    YkEscCnt = 0;
    YkEscStart = YkEscFnStart;
    YkEscCheck = YkEscFnCheck;
    YkEscEnd = YkEscFnEnd;
}

void resetDebugChannel()
{
    YgToolsDbgFileDesc = stderr;
    YgToolsDbgGroup = 0;
    YgToolsDbgLevel = 0;
    YgDbgDisplayLevel = 0;
    YgDbgDisplayLoc = 1;
    copyText(YgDbgFopenMode, sizeof YgDbgFopenMode, "w");
}

} // namespace

int YkToolsInit(int hostValue, void* hostData)
{
    if (!loadModuleTexts(Module::Tools)) return kFailure;

    YkToolsGlobal(hostValue, hostData);
    YkSymLogFcn("f_report", reinterpret_cast<void*>(f_report));
    YkSymLogFcn("VerNum", reinterpret_cast<void*>(VerNum));
    YkErrDefDspFun();
    YkSigInit();
    return kOk;
}

int YkToolsGlobal(int /*hostValue*/, void* /*hostData*/)
{
    auto* const notifyHost = host::kToolsStarting.find();
    buildBanner();
    YgMsgGuiIsUp = 0;
    YkToolsCfgInit();
    YkToolsGlobalRepeat();
    if (notifyHost) notifyHost();

    resetEscapeHooks();
    prepareStorageManager();
    resetDebugChannel();

    constexpr int kHeapOverhead = 8;
    YgPageSize = 2 * platform::pageSize() - kHeapOverhead;
    return kOk;
}

int YkToolsCfgInit()
{
    readSwitch("Yk.LatestRev", YgGetLatestRev);
    readSwitch("Yk.EmergencyBackup", YgEmergencyBackup);

    constexpr int kMaxEscapeCount = 1000;
    if (int count = 0; YkConfigInt("Yk.EscapeCount", &count) == kOk)
        YgEscapeCnt = std::clamp(count, 1, kMaxEscapeCount);

    char journal[256] = "";
    YkConfigString("Yk.SessionJournal", sizeof journal, journal);
    YkJnlPathSet(journal);
    return kOk;
}

int YkToolsGlobalRepeat()
{
    constexpr unsigned char kStandardLabelMethod = 10;
    YgLblMethod = YgDefaultLblMethod = kStandardLabelMethod;
    return kOk;
}

int YkToolsExit()
{
    YkLangFree();
    YkPathFree();
    YkJnlExit();
    YkSymFree();
    f_free();
    YkErrDisplay();
    YkMsgFree();
    return kOk;
}

int YkToolsErrID()
{
    return filesOf(Module::Tools).alerts;
}

int YkToolsMsgID()
{
    return filesOf(Module::Tools).messages;
}
