#pragma once

/// Gives the expression language the host's variables and units.
void supplyVariablesAndUnits();

/// Whether `name` is one of the host's variables or units.
bool isKnownName(const char* name);
