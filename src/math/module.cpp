/*
 * Starts the math module by loading its texts and then setting the shared globals: the identity
 * matrix, the debug settings and the sine and cosine tables. YkMathGlobal does the second step
 * alone, and shutting down releases nothing.
 */
#include "tesk/math/module.h"

#include "tesk/math/optimiser.h"
#include "tesk/math/predicates.h"
#include "tesk/math/transforms.h"
#include "tools/errors/catalog.h"
#include "tools/result.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <numbers>

using namespace tesk;

int YgFtrVersion = 32000;
// Both tables are indexed by whole degrees from 0 to 360 inclusive, and hold zeros until
// YkMathGlobal has run.
double Sin[361];
double Cos[361];
int YgMathDbgLevel;
int YgMathDbgGroup;

int YkMathInit(int hostValue, void* hostData)
{
    return loadModuleTexts(Module::Math) ? YkMathGlobal(hostValue, hostData) : kFailure;
}

int YkMathGlobal(int /*hostValue*/, void* /*hostData*/)
{
    YgOptimMarchReactor = {};

    std::memset(&YgIdentMat3, 0, sizeof YgIdentMat3); // with its padding, for hosts that compare bytes
    YgIdentMat3.identity = 1;
    for (int i = 0; i < 3; ++i) YgIdentMat3.m[i][i] = 1;

    YgMathDbgLevel = 0;
    YgMathDbgGroup = 0;

    constexpr double kRadiansPerDegree = std::numbers::pi / 180;
    for (int degrees = 0; degrees < std::ssize(Sin); ++degrees) {
        Sin[degrees] = std::sin(degrees * kRadiansPerDegree);
        Cos[degrees] = std::cos(degrees * kRadiansPerDegree);
    }

    ExactInit();
    return kOk;
}

int YkMathExit()
{
    return kOk;
}

int YkMathErrID()
{
    return filesOf(Module::Math).alerts;
}
