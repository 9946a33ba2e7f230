/*
 * Answers the expression language's questions about names from two constant tables, one of
 * variables and one of units. Registration hands the library a callback for each table, and has to
 * come before an expression with names is evaluated. `isKnownName` calls the same two functions,
 * so it agrees with what the callbacks report.
 */
#include "units.h"

#include <tesk/expressions_api.h>
#include <tesk/tools_api.h>

namespace {

struct Variable {
    const char* name;
    double value;
    const char* unit;
};

struct Unit {
    const char* name;
    double size; ///< in the base units: millimetres and degrees
    std::uint8_t measures;
};

// A height of 3 cm is 30 mm, so the host's closing expression "width / (height - 30.mm)" divides
// by zero, and `work` counts on its having no value.
constexpr Variable kVariables[] = {{"width", 40, "mm"}, {"height", 3, "cm"}, {"draft", 2, "deg"}};

constexpr Unit kUnits[] = {{"mm", 1, YkUnitClass::Length},
                           {"cm", 10, YkUnitClass::Length},
                           {"m", 1000, YkUnitClass::Length},
                           {"in", 25.4, YkUnitClass::Length},
                           {"deg", 1, YkUnitClass::Angle}};

int findVariable(const char* name, YsGenExQuantity* quantity, char* unit, int unitSize)
{
    for (const Variable& variable : kVariables) {
        if (!YkStrSame(variable.name, name)) continue;
        quantity->value = variable.value;
        return YkStrCpy(unit, variable.unit, unitSize);
    }
    return 1;
}

/// The library takes its unit names in any case, and passes on the name as the user wrote it: "5.MM" is 5 mm.
int findUnit(const char* name, double* factor, int /*reserved*/, std::uint8_t* unitClass)
{
    for (const Unit& unit : kUnits) {
        // `YkStrcasecmp` is non-zero for a match, the reverse of the C library's convention.
        if (!YkStrcasecmp(unit.name, name)) continue;
        *factor = unit.size;
        if (unitClass) *unitClass = unit.measures;
        return 0;
    }
    return 1;
}

} // namespace

void supplyVariablesAndUnits()
{
    YkCbVarGetVal(findVariable);
    YkCbGetUnitConv(findUnit);
}

bool isKnownName(const char* name)
{
    YsGenExQuantity quantity{};
    char unit[16];
    double factor = 0;
    return findVariable(name, &quantity, unit, sizeof unit) == 0 || findUnit(name, &factor, 0, nullptr) == 0;
}
