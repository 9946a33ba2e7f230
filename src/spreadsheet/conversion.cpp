#include "tesk/excel_lib.h"

#include "platform/file_system.h"
#include "spreadsheet/application.h"
#include "tools/result.h"
#include "tools/text/multibyte.h"

#include <cstdio>

using namespace tesk;

namespace {

constexpr int kNotInstalled = -1;
constexpr int kCannotStart = -2;

constexpr int kWorkbookFormat = -4143;
constexpr int kCsvFormat = 6;
constexpr int kExclusiveAccess = 3;
constexpr int kNoVisualLayout = 0;

struct Conversion {
    const char* source;
    const char* target;
    int format;
};

/// Keeps a file under another name while its successor is written. One that is write-protected stays where
/// it is, as does a directory, and the application then deals with it.
class FileSetAside {
public:
    explicit FileSetAside(const char* path) : path_(path)
    {
        const auto status = platform::fileStatus(path);
        isAside_ = status && !status->isDirectory() && (status->mode & platform::kWritable) && chooseName() &&
                   platform::renameFile(path, asidePath_);
        isInTheWay_ = status && !isAside_;
    }

    /// Whether what stood at the path stays there, so that a file found there later may be no successor.
    bool isInTheWay() const { return isInTheWay_; }

    /// Deletes the file if it has its successor, and else puts it back.
    void settle(bool hasSuccessor) const
    {
        if (!isAside_) return;
        if (hasSuccessor)
            platform::removeFile(asidePath_);
        else
            platform::renameFile(asidePath_, path_);
    }

private:
    /// One by which the user can tell the file, should the process die before `settle`.
    bool chooseName()
    {
        constexpr int kTries = 1000;
        for (int number = 1; number <= kTries; ++number) {
            if (std::snprintf(asidePath_, sizeof asidePath_, "%s.old%d", path_, number) >=
                platform::kPathCapacity)
                return false;
            if (!platform::exists(asidePath_)) return true;
        }
        return false;
    }

    const char* path_;
    char asidePath_[platform::kPathCapacity] = "";
    bool isAside_ = false;
    bool isInTheWay_ = false;
};

bool saveOverTarget(const Object& workbook, const Conversion& conversion)
{
    const FileSetAside former(conversion.target);
    const Arguments arguments = {conversion.target,
                                 conversion.format,
                                 kEmpty,
                                 kEmpty,
                                 kEmpty,
                                 kEmpty,
                                 kExclusiveAccess,
                                 kEmpty,
                                 kEmpty,
                                 kEmpty,
                                 kNoVisualLayout};
    // The application has a current folder of its own, so a save that it reports may have gone to a
    // relative path elsewhere: only a new file at the target counts.
    const bool isReported = !workbook.call("SaveAs", arguments).failed();
    const auto target = platform::fileStatus(conversion.target);
    const bool isSaved = isReported && target && target->isRegular() && !former.isInTheWay();
    former.settle(isSaved);
    return isSaved;
}

int convert(const Conversion& conversion)
{
    CLSID id{};
    if (FAILED(findApplicationClass(id))) return kNotInstalled;
    const Object application = startApplication(id);
    if (application.failed()) return kCannotStart;

    const Object workbooks = prepareWorkbooks(application, 0, 0);
    const Object workbook(workbooks.call("Open", {conversion.source}));
    const bool isConverted = !workbook.failed() && saveOverTarget(workbook, conversion);
    application.call("Quit");
    return resultOf(isConverted);
}

} // namespace

int YkExcelConvert(int direction, const char* csvPath, const char* bookPath)
{
    if (direction < 0 || orEmpty(csvPath).empty() || orEmpty(bookPath).empty()) return kFailure;

    const bool hasEntered = SUCCEEDED(platform::enterApartment());
    const int result = direction == 0 ? convert({csvPath, bookPath, kWorkbookFormat})
                                      : convert({bookPath, csvPath, kCsvFormat});
    if (hasEntered) platform::leaveApartment();
    return result;
}
