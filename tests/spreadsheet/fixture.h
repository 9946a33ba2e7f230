// What the spreadsheet tests share.
#pragma once

#include "spreadsheet/server/installed_application.h"
#include "support/faults.h"
#include "tesk/excel_lib.h"

#include <gmock/gmock.h>

namespace tesk::test {

using Calls = std::vector<std::string>;
using Font = YK::NQExcel::_Excel_Font_Format;

inline constexpr HRESULT kNoObject = -1;
inline constexpr LONG kWholeFont = 0x1FF;

/// A failure that neither the library nor the application gives by itself.
inline constexpr auto kInjected = static_cast<HRESULT>(0x800A'03EC);

/// The class as a host's derived class sees it.
struct Session : CNqExcelLib {
    using CNqExcelLib::GetFontFormat, CNqExcelLib::SetFontFormat, CNqExcelLib::GetRange,
        CNqExcelLib::NumToAlpha;
    using CNqExcelLib::TransBSTR, CNqExcelLib::TransInt4, CNqExcelLib::TransReal, CNqExcelLib::TransUint4;
};

/// The application, which checks at its end that it was used rightly and let go of entirely.
class CheckedApplication : public InstalledApplication {
public:
    ~CheckedApplication()
    {
        EXPECT_THAT(misuses, testing::IsEmpty());
        EXPECT_EQ(references(), 0);
    }

    Calls takeJournal() { return std::exchange(journal, {}); }

    /// From now on the calls whose journal entry holds `part`, and no others, are answered so.
    void answer(const std::string& part, const Answer& substitute)
    {
        intercept = [=](const std::string& call) {
            return call.find(part) == std::string::npos ? std::nullopt : std::optional(substitute);
        };
    }

    void fail(const std::string& part, HRESULT status = kInjected) { answer(part, Failure{status}); }

    /// Call `number` from now on, counted from 1, fails.
    void failCall(std::size_t number)
    {
        intercept = [=](const std::string&) mutable {
            return --number == 0 ? std::optional<Answer>(Failure{kInjected}) : std::nullopt;
        };
    }
};

/// A session with the first sheet of a new workbook selected, and an empty journal.
struct OpenSheet {
    OpenSheet()
    {
        EXPECT_EQ(session.Init(0, 0), S_OK);
        EXPECT_EQ(session.NewFile(), S_OK);
        EXPECT_EQ(session.GetSheet(short{1}), S_OK);
        application.journal.clear();
    }

    Sheet& sheet() { return application.workbooks.back().sheets.front(); }

    CheckedApplication application;
    Session session;
};

} // namespace tesk::test
