// No file can be registered yet, so every look-up answers as it does for an unknown id.
#include "tesk/tools/text_files.h"

#include "tesk/tools/text.h"
#include "tools/errors/error_list.h"
#include "tools/result.h"

int YkErrGet(int file, int /*number*/, int* /*level*/, char* /*buffer*/, int /*size*/)
{
    YkPrintf("Invalid error file id (%d).\n", file);
    return tesk::kFailure;
}

bool tesk::resolveDeferredRecords(YsErrRec* oldest)
{
    for (YsErrRec* record = oldest; record; record = record->next) record->fileId = YsErrRec::kFinal;
    return true;
}

const char* YkMsg(int /*id*/, int /*index*/)
{
    return " ";
}
