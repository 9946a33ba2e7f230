// Records what the library's conversions answer in every code page that it accepts, so that a test can
// hold the other build to the same answers. Run on the DLL, it makes the test data, of the pages that
// both builds accept:
//   scripts/wine build/windows/bin/record_code_pages.exe tests/tools/text/data/code_pages.gz
//       437 500 737 775 850 852 855 857 860 861 862 863 864 865 866 869 874 875 932 936 949 950 1026
//       1250 1251 1252 1253 1254 1255 1256 1257 1258 1361 10007 65001
// Without pages, it records every page that the build accepts.
//
// Each page starts with a line "page N". Then a line for each text: every byte alone and between two
// letters, and on a page with lead bytes every pair of a lead byte and any byte after it; and a line for
// each UTF-16 unit that those texts gave, alone and between two letters. Every value is hexadecimal, "-"
// stands for an empty one, and "=" for READ the same units as TO_UTF16, for FROM_CIF the text itself:
//   t TEXT PAIR TO_UTF16 READ FROM_CIF    PAIR: what YkCharDb2Sb says of the first two bytes, 0 or 1
//   u UNIT FROM_UTF16 FROM_UTF16_BETWEEN_LETTERS
// A conversion's answer is its return code, a colon and the result: "0:0061003F", "1:-".
#include "tesk/tools/text.h"
#include "tesk/tools/text_encoding.h"

#include "answer_text.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#if defined(_WIN32)
extern "C" __declspec(dllimport) int _setmbcp(int codePage);
#endif

namespace {

using tesk::test::answer;
using tesk::test::hex;

class Recorder {
public:
    explicit Recorder(const char* path) : file_(gzopen(path, "wb9")) {}
    ~Recorder() { gzclose(file_); }
    bool isOpen() const { return file_ != nullptr; }

    void recordPage(int codePage)
    {
        units_.clear();
        line("page " + std::to_string(codePage));
        std::vector<int> leads;
        for (int byte = 1; byte < 256; ++byte) {
            recordText(std::string(1, static_cast<char>(byte)));
            recordText(std::string("a") + static_cast<char>(byte) + "z");
            unsigned code = 0;
            for (int trail = 1; trail < 256; ++trail)
                if (YkCharDb2Sb(static_cast<unsigned char>(byte), static_cast<char>(trail), &code)) {
                    leads.push_back(byte);
                    break;
                }
        }
        for (const int lead : leads)
            for (int trail = 1; trail < 256; ++trail)
                recordText({static_cast<char>(lead), static_cast<char>(trail)});
        for (const YkWideChar unit : units_) recordUnit(unit);
    }

private:
    void line(const std::string& text) { gzputs(file_, (text + "\n").c_str()); }

    void recordText(const std::string& text)
    {
        unsigned code = 0;
        const int isPair =
            text.size() == 2 && YkCharDb2Sb(static_cast<unsigned char>(text[0]), text[1], &code);
        YkWideChar* wide = nullptr;
        const int toWide = YkStrToUTF16(text.c_str(), &wide);
        if (toWide == 0)
            for (const YkWideChar* unit = wide; *unit; ++unit) units_.insert(*unit);
        const std::string toUtf16 = answer(toWide, wide);

        std::vector<YkWideChar> read;
        YkMultiByteToWideChar(text.c_str(), static_cast<int>(text.size()), read);
        for (const YkWideChar unit : read)
            if (unit) units_.insert(unit);
        const std::string readUnits = hex(read.data(), read.size() - 1);
        const std::string fromCif = YkStrFromCIFStr(text.c_str());
        line("t " + hex(text.data(), text.size()) + " " + std::to_string(isPair) + " " + toUtf16 + " " +
             ("0:" + readUnits == toUtf16 ? "=" : readUnits) + " " +
             (fromCif == text ? "=" : hex(fromCif.data(), fromCif.size())));
    }

    void recordUnit(YkWideChar unit)
    {
        const auto fromUtf16 = [](std::vector<YkWideChar> units) {
            units.push_back(0);
            char* out = nullptr;
            const int code = YkStrFromUTF16(units.data(), &out);
            return answer(code, out);
        };
        line("u " + hex(&unit, 1) + " " + fromUtf16({unit}) + " " + fromUtf16({'a', unit, 'z'}));
    }

    gzFile file_;
    std::set<YkWideChar> units_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: record_code_pages OUTPUT [CODE_PAGE...]\n");
        return 2;
    }
    Recorder recorder(argv[1]);
    if (!recorder.isOpen()) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<int> codePages;
    for (int index = 2; index < argc; ++index) codePages.push_back(std::atoi(argv[index]));
    for (int codePage = 1; codePages.empty() && codePage <= 65535; ++codePage)
        if (_setmbcp(codePage) == 0) codePages.push_back(codePage);

    for (const int codePage : codePages) {
        if (_setmbcp(codePage) != 0) {
            std::fprintf(stderr, "code page %d is not accepted\n", codePage);
            return 1;
        }
        recorder.recordPage(codePage);
    }
    return 0;
}
