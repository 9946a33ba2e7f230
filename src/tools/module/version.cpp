#include "tesk/tools/module.h"

#include "tools/host.h"

using namespace tesk;

char YgVerNum[80] = "VERNUM:" TESK_BUILD_STAMP;

const char* GetVerNum()
{
    return YgVerNum;
}

int VerNum()
{
    return host::kShowMessage.askOr(0, GetVerNum());
}

int NqVersionLessThan(int version)
{
    return host::kVersionIsBelow.askOr(0, version);
}

int NqQaTestIsActive()
{
    return host::kQaTestSwitch.valueOr(0);
}
