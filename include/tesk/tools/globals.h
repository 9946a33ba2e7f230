// The globals of the Tools module that belong to no one service.
#pragma once

#include "tesk/export.h"

#include <cstdint>
#include <cstdio>

// Set by `YkToolsGlobal`

/// The start-up banner: six lines from the Tools messages, in the user's language.
TESK_API char YgCompanyCopyRight[1024];

/// The settings "Yk.LatestRev" and "Yk.EmergencyBackup" as 1 or 0. They stay as they are without them.
TESK_API int YgGetLatestRev;
TESK_API int YgEmergencyBackup;

/// How the host labels its entities; both become 10.
TESK_API unsigned char YgLblMethod;
TESK_API unsigned char YgDefaultLblMethod;

/// Twice the system's page size, less 8; 0 before.
TESK_API int YgPageSize;

/// The debug channel of Tools: standard error, group 0, level 0.
TESK_API std::FILE* YgToolsDbgFileDesc;
TESK_API int YgToolsDbgGroup;
TESK_API int YgToolsDbgLevel;

/// What the host's debug output shows: level 0, with (1) the location in the source.
TESK_API int YgDbgDisplayLevel;
TESK_API int YgDbgDisplayLoc;

/// How the file of a debug channel is to be opened: "w", or "a" after `YkGetDbgConfig` says so.
TESK_API char YgDbgFopenMode[5];

// Kept for the host. The library writes none of them, and reads only the product's name.

TESK_API char YgCompanyName[32];
TESK_API char YgCompanyId[32];
TESK_API char YgCompanyProduct[32];

/// File extensions: "YK", "r5l", "snt" and "edp".
TESK_API char YgYKExt[4];
TESK_API char YgNQLibExt[4];
TESK_API char YgNQSntExt[4];
TESK_API char YgNQEdpExt[4];

/// These start as 1.
TESK_API int YgDeferPostedEventMsg;
TESK_API int YgDeferPostedEventEnabled;
TESK_API int YgUnitId;
TESK_API int NgMultiThreadEnabled;

/// These start with every byte 0.
TESK_API int YgDiagnose;
TESK_API int YgDisplayIsActive;
TESK_API int YgProductionRelease;
TESK_API int YgQaReportTtErr;
TESK_API int YgGenFlgDbg1;
TESK_API int YgGenFlgDbg2;
TESK_API int YgGenFlgDbg3;
TESK_API int YgFpExceptStatus;
TESK_API std::int64_t YgExecutionTime;
TESK_API double YgScale;
TESK_API char YgPathTemp[264];
TESK_API char* __loc1;
