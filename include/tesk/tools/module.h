// Starting and stopping the Tools module, and the version.
//
// The host orders start-up, from one thread: `YkMemInit`, `YkPathInit`, `YkLangFromCmd`, `YkAcmLoad`,
// `YkToolsInit`, `YkInitHeapStMgr`, and then the other modules, which all report through Tools. It stops the
// modules in any order, and ends with `YkExitHeapStMgr` and `YkMemExit`.
#pragma once

#include "tesk/export.h"

/// Loads "Tools.ALERT" and "Tools.MSG", runs `YkToolsGlobal`, registers "f_report" and "VerNum" as symbols,
/// and runs `YkErrDefDspFun` and `YkSigInit`. The host's start-up pair is not used.
/// @return 0; 1 when a file is not found, and nothing after it is then done.
TESK_API int YkToolsInit(int hostValue, void* hostData);

/// Gives the module's globals and the escape hooks their start values, builds the banner, runs
/// `YkToolsCfgInit` and calls host function 115. It may be called again. @return 0.
TESK_API int YkToolsGlobal(int hostValue, void* hostData);

/// Reads the settings "Yk.LatestRev", "Yk.EmergencyBackup", "Yk.EscapeCount" and "Yk.SessionJournal".
/// A missing one leaves its global as it is. @return 0.
TESK_API int YkToolsCfgInit();

/// Sets the two label methods to 10 again. @return 0.
TESK_API int YkToolsGlobalRepeat();

/// Frees the search list, the journal, the registered symbols and the list of open files, runs
/// `YkErrDisplay`, and frees the message files of all modules. The settings stay. @return 0.
TESK_API int YkToolsExit();

/// The ids of the Tools alert file and message file; -1 until they have been loaded.
TESK_API int YkToolsErrID();
TESK_API int YkToolsMsgID();

/// The build stamp: "VERNUM:month/day/year(build revision)".
TESK_API char YgVerNum[80];
TESK_API const char* GetVerNum();

/// Shows the build stamp through host function 71. @return its result; 0 when the host lacks it.
TESK_API int VerNum();

/// Non-zero when the host's version is below `version`, as host function 231 tells; 0 without that.
TESK_API int NqVersionLessThan(int version);

/// Host variable 13, the switch for QA tests; 0 without it.
TESK_API int NqQaTestIsActive();
