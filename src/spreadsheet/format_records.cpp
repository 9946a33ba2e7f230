#include "tesk/excel_lib.h"

#include "tesk/tools/text.h"

char YgFnDefName[] = "YK Simplex Roman";

namespace YK::NQExcel {

_Excel_Font_Format::_Excel_Font_Format()
{
    YkStrCpy(name, YgFnDefName, sizeof name);
}

_Excel_Font_Format& _Excel_Font_Format::operator=(const _Excel_Font_Format&) = default;
_Excel_Font_Format& _Excel_Font_Format::operator=(_Excel_Font_Format&&) noexcept = default;

void _Excel_Font_Format::Reset()
{
    *this = {};
}

_Excel_Edge_Stlye::_Excel_Edge_Stlye() = default;
_Excel_Edge_Stlye& _Excel_Edge_Stlye::operator=(const _Excel_Edge_Stlye&) = default;
_Excel_Edge_Stlye& _Excel_Edge_Stlye::operator=(_Excel_Edge_Stlye&&) noexcept = default;

void _Excel_Edge_Stlye::Reset()
{
    *this = {};
}

} // namespace YK::NQExcel
