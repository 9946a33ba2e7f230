// What the host sets.
#include "tesk/expressions_api.h"

#include "tools/result.h"

using namespace tesk;

YkVariableByName YgfVarGetVal = nullptr;
YkVariableBySlot YgfDcmVarGetVal = nullptr;
YkUnitByName YgfGetUnitConv = nullptr;
YkTypedVariableByName YgfVarGetValObj = nullptr;
int YgCdValIsRad = 0;

namespace {

template <typename Callback>
int install(Callback& global, Callback callback)
{
    if (callback) global = callback;
    return resultOf(callback != nullptr);
}

} // namespace

int YkCbVarGetVal(YkVariableByName callback)
{
    return install(YgfVarGetVal, callback);
}

int YkDcmCbVarGetVal(YkVariableBySlot callback)
{
    return install(YgfDcmVarGetVal, callback);
}

int YkCbGetUnitConv(YkUnitByName callback)
{
    return install(YgfGetUnitConv, callback);
}

int YkCbVarGetValObj(YkTypedVariableByName callback)
{
    return install(YgfVarGetValObj, callback);
}
