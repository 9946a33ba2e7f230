#include "platform/posix/system_converter.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <iconv.h>

namespace tesk::platform {
namespace {

/// ICU's tables of the pages whose user-defined areas and gaps it holds as Windows does, and iconv lacks.
const char* icuName(unsigned codePage)
{
    switch (codePage) {
    case 936: return "windows-936-2000";
    case 949: return "windows-949-2000";
    case 950: return "windows-950-2000";
    default: return nullptr;
    }
}

/// ICU keeps its tables in caches of its own until the process ends, so it stays loaded when this library
/// is unloaded, as the C library's converters do.
struct KeepIcuLoaded {
    KeepIcuLoaded()
    {
        Dl_info library{};
        if (dladdr(reinterpret_cast<void*>(&ucnv_open), &library) && library.dli_fname)
            dlopen(library.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
} keepIcuLoaded;

/// Stops at every character that the page lacks. ICU's own stop leaves out the invisible ones, such as a
/// zero-width space or a byte order mark, which then vanish from the text instead of becoming '?'.
void stopAtEveryCharacter(const void*, UConverterFromUnicodeArgs*, const UChar*, int32_t, UChar32,
                          UConverterCallbackReason, UErrorCode*)
{
}

int errorOf(UErrorCode status)
{
    if (U_SUCCESS(status)) return 0;
    if (status == U_BUFFER_OVERFLOW_ERROR) return E2BIG;
    return status == U_TRUNCATED_CHAR_FOUND ? EINVAL : EILSEQ;
}

} // namespace

struct SystemConverter::Icu {
    UConverter* converter;
    bool toWide;
};

SystemConverter::SystemConverter(unsigned codePage, bool toWide)
{
    if (const char* name = icuName(codePage)) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(name, &status);
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setFromUCallBack(converter, stopAtEveryCharacter, nullptr, nullptr, nullptr, &status);
        if (U_SUCCESS(status))
            icu_ = new Icu{converter, toWide};
        else
            ucnv_close(converter);
        return;
    }
    char name[16] = "UTF-8";
    if (codePage != 65001) std::snprintf(name, sizeof name, "CP%u", codePage);
    iconv_ = toWide ? iconv_open("UTF-16LE", name) : iconv_open(name, "UTF-16LE");
}

SystemConverter::~SystemConverter()
{
    if (icu_) {
        ucnv_close(icu_->converter);
        delete icu_;
    } else if (isOpen()) {
        iconv_close(static_cast<iconv_t>(iconv_));
    }
}

bool SystemConverter::isOpen() const
{
    return icu_ || iconv_ != reinterpret_cast<void*>(-1);
}

int SystemConverter::convert(char** input, std::size_t* inputLeft, char** output, std::size_t* outputLeft)
{
    if (!icu_) {
        const bool stopped = iconv(static_cast<iconv_t>(iconv_), input, inputLeft, output, outputLeft) ==
                             static_cast<std::size_t>(-1);
        return stopped ? errno : 0;
    }

    // ICU takes a sequence that it cannot convert in: the input is set back to where that began.
    char none = 0;
    char* from = input ? *input : &none;
    const std::size_t fromLeft = input ? *inputLeft : 0;
    UErrorCode status = U_ZERO_ERROR;
    UErrorCode ignored = U_ZERO_ERROR;
    std::size_t takenBack = 0;
    if (icu_->toWide) {
        const char* source = from;
        auto* target = reinterpret_cast<UChar*>(*output);
        ucnv_toUnicode(icu_->converter, &target, target + *outputLeft / sizeof(UChar), &source,
                       from + fromLeft, nullptr, true, &status);
        char bad[32];
        int8_t badLength = sizeof bad;
        if (errorOf(status) == EILSEQ || errorOf(status) == EINVAL)
            ucnv_getInvalidChars(icu_->converter, bad, &badLength, &ignored);
        else
            badLength = 0;
        takenBack = std::min<std::size_t>(badLength, source - from);
        from = const_cast<char*>(source) - takenBack;
        *outputLeft -= reinterpret_cast<char*>(target) - *output;
        *output = reinterpret_cast<char*>(target);
    } else {
        const auto* source = reinterpret_cast<const UChar*>(from);
        char* target = *output;
        ucnv_fromUnicode(icu_->converter, &target, target + *outputLeft, &source,
                         reinterpret_cast<const UChar*>(from + fromLeft), nullptr, true, &status);
        UChar bad[32];
        int8_t badLength = 32;
        if (errorOf(status) == EILSEQ || errorOf(status) == EINVAL)
            ucnv_getInvalidUChars(icu_->converter, bad, &badLength, &ignored);
        else
            badLength = 0;
        takenBack =
            std::min<std::size_t>(badLength * sizeof(UChar), reinterpret_cast<const char*>(source) - from);
        from = const_cast<char*>(reinterpret_cast<const char*>(source)) - takenBack;
        *outputLeft -= target - *output;
        *output = target;
    }
    const int error = errorOf(status);
    // After a stop, or a flush that wrote out all it held, the converter starts afresh.
    if (error != E2BIG && (error != 0 || !input)) ucnv_reset(icu_->converter);
    if (input) {
        *inputLeft -= from - *input;
        *input = from;
    }
    return error;
}

} // namespace tesk::platform
