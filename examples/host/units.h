#pragma once

/// Gives the expression language the host's variables and units.
void supplyVariablesAndUnits();
