// Exchange with the spreadsheet application. All but the CSV reader need it to be installed: they drive
// it through COM automation under the name "Excel.Application". Texts are in the system's ANSI code page.
#pragma once

#include "tesk/com_types.h"
#include "tesk/export.h"
#include "tesk/tools/list.h"

#include <cstddef>
#include <cstdint>
#include <string>

/// Reads a file of separated values into `list`, an empty list of `char*`, as a grid of `*rows` by `*cols`
/// texts, row by row, with short rows padded by empty ones. The caller frees each text with `YkMemFree`.
/// Slashes in `path` are turned into backslashes in place.
///
/// The separator is the list separator of the user's locale on Windows, such as ";" under German settings,
/// or a comma when that is blank or cannot be read; on Linux always a comma. A field that begins with a quote
/// ends at a lone quote before a separator or a line end, and may hold both; without one it is the rest of
/// the file as it stands, and a separator. In every other field two quotes stand for one. A byte-order mark
/// is part of the first field.
/// @return 0; 2 when the file cannot be opened; 1 for a null argument, when there is no such file, and when
/// reading or storing fails: the list then keeps what was stored. The counts change only once the file is
/// open.
TESK_API int YkExcelImportCsv(char* path, int* rows, int* cols, YsList* list);

/// Has a hidden instance of the application convert the CSV file into the workbook when `direction` is 0,
/// or the workbook into the CSV file when it is positive. A failure leaves an existing target as it was,
/// unless the application has left a directory or a write-protected file in its place: the former target
/// then stays beside it, as "book.old1" beside "book" (the first number that is free).
/// @return 0; 1 for a negative direction, a null or empty path, a failure of the application, or a save
/// after which no new file stands at the target path (the application may take a relative one from another
/// folder, and a directory or a write-protected file there stays in the way); -1 when the application is
/// not installed; -2 when it cannot be started.
TESK_API int YkExcelConvert(int direction, const char* csvPath, const char* bookPath);

/// The name with which a font record starts: "YK Simplex Roman" until the host changes it.
TESK_API char YgFnDefName[64];

namespace YK::NQExcel {

/// The bits of a font mask, which picks the fields of a `_Excel_Font_Format` that a call reads or writes.
enum FontMask : LONG {
    kFontSize = 0x1,
    kFontColorIndex = 0x2,          ///< never read
    kFontHorizontalAlignment = 0x4, ///< of rectangles only
    kFontVerticalAlignment = 0x8,   ///< of rectangles only
    kFontBold = 0x10,
    kFontItalic = 0x20,
    kFontName = 0x40,
    kFontColor = 0x80,
    kFontUnderline = 0x100, ///< written only when the field is set, so a write never removes an underline
};

/// The application's codes for the defaults.
inline constexpr std::int16_t kAutomaticColor = -4105;
inline constexpr std::int16_t kCentered = -4108;

/// The font and the alignment of cells, or the font of some characters in one.
struct TESK_CXX_API _Excel_Font_Format {
    double size = 12.0; ///< in points; read with single precision
    std::int16_t colorIndex = kAutomaticColor;
    LONG color = kAutomaticColor; ///< any negative value means automatic
    LONG horizontalAlignment = kCentered;
    LONG verticalAlignment = kCentered;
    LONG bold = 0;
    LONG italic = 0;
    LONG underline = 0;
    char name[64] = {}; ///< starts as `YgFnDefName`; one that is read is cut to 62 bytes between characters

    _Excel_Font_Format();
    _Excel_Font_Format(const _Excel_Font_Format&) = default;
    _Excel_Font_Format& operator=(const _Excel_Font_Format&);
    _Excel_Font_Format& operator=(_Excel_Font_Format&&) noexcept;

    /// Gives every field its default.
    void Reset();
};
static_assert(sizeof(_Excel_Font_Format) == 104 && offsetof(_Excel_Font_Format, color) == 12 &&
              offsetof(_Excel_Font_Format, name) == 36);

/// A border, in the codes that `CNqExcelLib::SetCellsBord` takes.
struct TESK_CXX_API _Excel_Edge_Stlye {
    std::int16_t lineStyle = 1; ///< continuous
    std::int16_t weight = 2;    ///< thin
    std::int16_t colorIndex = kAutomaticColor;
    LONG color = kAutomaticColor;

    _Excel_Edge_Stlye();
    _Excel_Edge_Stlye(const _Excel_Edge_Stlye&) = default;
    _Excel_Edge_Stlye& operator=(const _Excel_Edge_Stlye&);
    _Excel_Edge_Stlye& operator=(_Excel_Edge_Stlye&&) noexcept;

    /// Gives every field its default.
    void Reset();
};
static_assert(sizeof(_Excel_Edge_Stlye) == 12 && offsetof(_Excel_Edge_Stlye, color) == 8);

} // namespace YK::NQExcel

/// Drives one instance of the application, with a current workbook and a selected sheet. An object belongs
/// to the thread that called `Init`. Rows and columns count from 1; a valid cell is one within the grid of
/// the selected sheet.
///
/// A method answers S_OK; E_FAIL for a null argument, a cell that is not valid, or a lack of memory; -1 when
/// it has no application, workbook or sheet to turn to; DISP_E_TYPEMISMATCH when the application gives
/// something else in place of an object or a text; or else the failure of the first call that failed.
class TESK_CXX_API CNqExcelLib {
public:
    CNqExcelLib();
    CNqExcelLib(const CNqExcelLib&) = delete;
    CNqExcelLib& operator=(const CNqExcelLib&) = delete;

    /// `Release(1)`.
    ~CNqExcelLib();

    // The application

    /// Starts an instance, or attaches to a running one if it is to be `visible`. Until `Release`, further
    /// calls do nothing and answer S_OK, or E_FAIL when the application could not be had. A thread that is
    /// in COM's multithreaded apartment stays there; a failure to enter COM at all changes nothing.
    HRESULT Init(int visible, int alerts);

    /// Lets go of everything. With `closeAll` the workbook is first closed unsaved, and an instance that
    /// this object started is asked to quit. Whatever `closeAll` is, such an instance is then terminated
    /// with all its unsaved work, provided its process can be identified. @return S_OK.
    HRESULT Release(int closeAll);

    /// Tells the application whether the user is in control of it; the low 16 bits of `flag` count.
    HRESULT SetUserControl(int flag);

    // Workbooks. Making one current does not change the selected sheet.

    /// Each makes a workbook current: a new one from a template, one from a file, or an empty one.
    HRESULT AttachFile(const char* templatePath);
    HRESULT Open(const char* path);
    HRESULT NewFile();

    HRESULT SaveAs(const char* path);
    HRESULT SaveCopyAs(const char* path);

    /// Saves the workbook to its own file; when that fails it is left marked as unsaved.
    HRESULT Save();

    // Sheets

    HRESULT AddSheets(unsigned short count);

    /// Selects the sheet called `name`, adding it when there is none. If the name is null or the
    /// application refuses it, the new sheet stays selected under its default name, and the failure
    /// (E_FAIL for a null name) is returned.
    HRESULT AddAsheet(const char* name);

    /// `count` is -1 after a failure.
    HRESULT GetSheetsCount(short& count);

    /// Both select a sheet. When there is no such sheet, the selection stays. An index below 1 gives E_FAIL.
    HRESULT GetSheet(const char* name);
    HRESULT GetSheet(short index);

    /// Both give E_FAIL when no sheet is selected.
    HRESULT GetCurSheetName(std::string& name);
    HRESULT SetCurSheetName(const char* name);

    // Ranges

    /// Does nothing, and leaves the outputs as they are. @return S_OK.
    HRESULT GetRangByString(const char* text, LONG& row1, LONG& col1, LONG& row2, LONG& col2);

    /// The last row or column of the used range, or of the whole grid with `allCells`.
    /// Any failure gives E_FAIL and 0.
    HRESULT GetRowsCount(LONG* last, int allCells);
    HRESULT GetColumnsCount(LONG* last, int allCells);

    /// How many rows or columns that range has, and its first, unless `first` is null.
    HRESULT GetRowsCount(LONG* count, LONG* first, int allCells);
    HRESULT GetColumnsCount(LONG* count, LONG* first, int allCells);

    /// Inserts an empty row before `row`, which is left to the application to check.
    HRESULT InsertRow(LONG row);

    HRESULT MergeCells(LONG row1, LONG col1, LONG row2, LONG col2);

    /// The merged area that holds the cell, or the cell alone when it is not `merged`.
    HRESULT GetMergeCells(LONG row, LONG col, bool& merged, LONG& firstRow, LONG& firstCol, LONG& rowCount,
                          LONG& colCount);

    // Contents

    /// The text that the cell shows, and its formula. A cell that is not valid leaves the output as it is.
    HRESULT GetItem(LONG row, LONG col, std::string& text);
    HRESULT GetFormula(LONG row, LONG col, std::string& formula);

    /// Also false after any failure.
    bool GetHasFormula(LONG row, LONG col);

    /// The cell's number or amount of money; 0 with S_OK for anything else, a date included.
    HRESULT GetValue(LONG row, LONG col, double& value);

    /// Enters `text` as if it were typed, so it may become a number or a formula.
    HRESULT SetItem(LONG row, LONG col, const char* text);

    /// Clears a cell; with a `row` below 1 its column, with a `col` below 1 its row, with both the sheet.
    HRESULT ClearData(int row, int col);

    // Formats. Of these, only `GetFontFormat` and `SetCellsBord` report a rectangle or a run of characters
    // that cannot be had; the others then do nothing and answer S_OK.

    /// Both reset `font` and read the fields that `mask` picks. A field in which the cells differ keeps its
    /// default. A font that cannot be read gives E_FAIL; an alignment that cannot is passed over.
    HRESULT GetFontFormat(LONG row1, LONG col1, LONG row2, LONG col2, YK::NQExcel::_Excel_Font_Format& font,
                          LONG mask);
    HRESULT GetCharactersFontFormat(LONG row, LONG col, LONG start, LONG length,
                                    YK::NQExcel::_Excel_Font_Format& font, LONG mask);

    /// Both write all the fields that `mask` picks. @return the first failure, other than an alignment's.
    HRESULT SetFontFormat(LONG row1, LONG col1, LONG row2, LONG col2,
                          const YK::NQExcel::_Excel_Font_Format& font, LONG mask);
    HRESULT SetCharactersFontFormat(LONG row, LONG col, LONG start, LONG length,
                                    const YK::NQExcel::_Excel_Font_Format& font, LONG mask);

    /// Sets the number format, written as in the user's language.
    HRESULT SetCellFormat(LONG row1, LONG col1, LONG row2, LONG col2, char* format);

    /// Draws a border around the rectangle.
    HRESULT SetCellsBord(LONG row1, LONG col1, LONG row2, LONG col2, short lineStyle, LONG weight,
                         LONG colorIndex);

    // Sizes. Heights and positions are in points, widths in characters.

    /// What could not be read is 0.
    HRESULT GetCellSize(LONG row, LONG col, double& height, double& width);
    HRESULT GetPosition(LONG row, LONG col, double& left, double& top);

    HRESULT SetCellSize(LONG row, LONG col, const double& height, const double& width);

    /// The output stays as it is unless the application gives a number.
    HRESULT GetRowHeight(LONG row, double& height);
    HRESULT GetColumnWidth(LONG col, double& width);

    /// A negative size asks for `SetRowsAutoFit` or `SetColsAutoFit`, which count from the used range.
    HRESULT SetRowHeight(LONG row, double height);
    HRESULT SetColumnWidth(LONG col, double width);

    /// Wraps the text of the used range, and fits its columns, its rows or both to their contents. A line
    /// that cannot be fitted is passed over; a used range that cannot be fetched or counted is a failure.
    HRESULT SetWrapText(int fitColumns, int fitRows);

    /// Lays the picture in a file over the cell, at the cell's size, both linked and saved with the workbook.
    HRESULT AddPicture(LONG row, LONG col, const char* path);

protected:
    /// The work of `Init`, once COM is ready.
    HRESULT CreateExcelApp(int visible, int alerts);

    /// Selects a sheet by a name or an index, and measures its grid.
    HRESULT GetSheetImp(const VARIANT& which);

    /// Both set `m_range`.
    HRESULT GetUsedRange();
    HRESULT GetAllCells();

    bool IsValidCell(LONG row, LONG col) const;

    /// Writes the letters of a column into three bytes. @return S_OK; E_FAIL outside 1 (A) to 702 (ZZ).
    HRESULT NumToAlpha(LONG col, char* letters);

    /// Both give an object that the caller owns, or an empty variant after a failure.
    HRESULT GetRange(LONG row1, LONG col1, LONG row2, LONG col2, VARIANT& range);
    HRESULT GetCharacters(LONG row, LONG col, LONG start, LONG length, VARIANT& chars);

    /// Each converts the types named and answers true, or leaves `out` as it is.
    bool TransInt4(const VARIANT& v, LONG& out);        ///< VT_I2, VT_I4, VT_BOOL
    bool TransUint4(const VARIANT& v, ULONG& out);      ///< VT_UI2, VT_UI4, the low half of VT_UI8
    bool TransReal(const VARIANT& v, double& out);      ///< VT_R4, VT_R8
    bool TransBSTR(const VARIANT& v, std::string& out); ///< VT_BSTR, memory permitting

    /// Read and write the font of a range or of characters. Both take over the reference in `target`, and
    /// give E_FAIL when it holds none.
    HRESULT GetFontFormat(const VARIANT& target, YK::NQExcel::_Excel_Font_Format& font, LONG mask);
    HRESULT SetFontFormat(const VARIANT& target, const YK::NQExcel::_Excel_Font_Format& font, LONG mask);

    /// Fit and wrap one column or row, counted from the start of the used range. A number below 1 means
    /// as many from there as the number of the last one in use. One that cannot be fitted is passed over.
    HRESULT SetColsAutoFit(LONG col);
    HRESULT SetRowsAutoFit(LONG row);

    IDispatch* m_app = nullptr;
    IDispatch* m_workbooks = nullptr;
    IDispatch* m_workbook = nullptr;
    IDispatch* m_worksheets = nullptr;
    IDispatch* m_worksheet = nullptr;
    IDispatch* m_range = nullptr; ///< what was last counted or fitted: the used range or all cells
    LONG m_rows = 0;              ///< of the selected sheet's grid
    LONG m_cols = 0;
    bool m_created = false;     ///< this object started the application
    bool m_initialised = false; ///< `Init` has entered COM, and `Release` has yet to leave it
    DWORD m_processId = 0;      ///< the application's; 0 when it is not known
};
static_assert(sizeof(CNqExcelLib) == 64);
