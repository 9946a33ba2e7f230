#include "tesk/math/module.h"

#include "tools/errors/catalog.h"
#include "tools/result.h"

using namespace tesk;

int YgFtrVersion = 32000;
double Sin[361];
double Cos[361];
int YgMathDbgLevel;
int YgMathDbgGroup;

int YkMathExit()
{
    return kOk;
}

int YkMathErrID()
{
    return filesOf(Module::Math).alerts;
}
