// Starting the Math module, and the tables and switches that it shares with the host.
#pragma once

#include "tesk/export.h"

/// The version of the product that made the model being computed; 32000 at load. A routine whose results
/// changed in some version says so, and gives the older results while this is below that version.
TESK_API int YgFtrVersion;

/// The sine and cosine of every whole degree from 0 to 360, for the host.
TESK_API double Sin[361];
TESK_API double Cos[361];

/// Debug switches that the library only keeps for the host.
TESK_API int YgMathDbgLevel;
TESK_API int YgMathDbgGroup;

/// Loads "Math.ALERT" and "Math.MSG", for which Tools must have been started, and then runs `YkMathGlobal`.
/// @return 0; 1 when a file cannot be loaded, and the tables are then not filled.
TESK_API int YkMathInit(int hostValue, void* hostData);

/// Fills `Sin`, `Cos`, `YgIdentMat3` and the predicates' constants, and clears the debug switches and the
/// optimiser's hooks. The arguments are not used. @return 0.
TESK_API int YkMathGlobal(int hostValue, void* hostData);

/// Frees nothing and resets nothing. @return 0.
TESK_API int YkMathExit();

/// The id of "Math.ALERT"; -1 until the module has been started.
TESK_API int YkMathErrID();
