#include "tesk/tools/globals.h"

char YgCompanyCopyRight[1024] = "TESK\nCopyright (c) BRENIX";
int YgGetLatestRev = 0;
int YgEmergencyBackup = 0;
unsigned char YgLblMethod = 10;
unsigned char YgDefaultLblMethod = 10;
int YgPageSize = 0;

std::FILE* YgToolsDbgFileDesc = nullptr;
int YgToolsDbgGroup = 0;
int YgToolsDbgLevel = 0;
int YgDbgDisplayLevel = 0;
int YgDbgDisplayLoc = 0;
char YgDbgFopenMode[5] = "";

char YgCompanyName[32] = "BRENIX";
char YgCompanyId[32] = "BRENIX";
char YgCompanyProduct[32] = "TESK";

char YgYKExt[4] = "YK";
char YgNQLibExt[4] = "r5l";
char YgNQSntExt[4] = "snt";
char YgNQEdpExt[4] = "edp";

int YgDeferPostedEventMsg = 1;
int YgDeferPostedEventEnabled = 1;
int YgUnitId = 1;
int NgMultiThreadEnabled = 1;

int YgDiagnose = 0;
int YgDisplayIsActive = 0;
int YgProductionRelease = 0;
int YgQaReportTtErr = 0;
int YgGenFlgDbg1 = 0;
int YgGenFlgDbg2 = 0;
int YgGenFlgDbg3 = 0;
int YgFpExceptStatus = 0;
std::int64_t YgExecutionTime = 0;
double YgScale = 0;
char YgPathTemp[264] = "";
char* __loc1 = nullptr;
