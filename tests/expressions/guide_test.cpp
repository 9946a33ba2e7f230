// Runs the examples of docs/expressions.md: the lines "text → result [unit]" of its code blocks.
#include "model.h"

#include "support/scratch.h"

#include <regex>
#include <set>
#include <sstream>

namespace tesk::test {
namespace {

using ExpressionGuide = ModelTest;

/// The units in the tables of the section "Units". The examples' host knows no others.
std::set<std::string, std::less<>> listedUnits;
// The converter in place before the test installs its own. readListedUnit hands the listed names
// on to it.
YkUnitByName modelsUnits = nullptr;

std::set<std::string, std::less<>> unitsListedIn(const std::string& guide)
{
    // The section ends at the next heading of its own level, or at the end of the guide if there
    // is none: find then gives npos, and substr stops at the last character. The second search
    // starts at start + 1 so as not to find the same heading again.
    const std::size_t start = guide.find("\n## Units\n");
    std::istringstream section(guide.substr(start, guide.find("\n## ", start + 1) - start));
    static const std::regex kName("`([^`]+)`");
    std::set<std::string, std::less<>> units;
    for (std::string line; std::getline(section, line);) {
        // Only table rows count, so a name in backquotes in the running text adds no unit.
        if (!line.starts_with("| ")) continue;
        for (std::sregex_iterator name(line.begin(), line.end(), kName), end; name != end; ++name)
            units.insert((*name)[1]);
    }
    return units;
}

int readListedUnit(const char* name, double* factor, int reserved, std::uint8_t* unitClass)
{
    // An unlisted name gets status 1 even if the model knows it, so an example cannot pass with a
    // unit that the guide leaves out of its tables.
    return listedUnits.contains(name) ? modelsUnits(name, factor, reserved, unitClass) : 1;
}

void checkExample(const std::string& language, const std::string& line)
{
    // The bytes are the arrow in UTF-8. "1+1 → 2 mm" gives "1+1", "2" and "mm". "vector(1, 2, 3)"
    // stays whole, because a unit must be lower-case letters at the very end of the line.
    static const std::regex kExample("(.*?) +\xE2\x86\x92 (.*?)(?: ([a-z]+))?");
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(line, parts, kExample)) << line;
    const std::string text = parts[1];
    const std::string result = parts[2];
    const std::string unit = parts[3];

    if (language == "typed")
        EXPECT_EQ(typedValueOf(text, sizeOf(unit)), result) << line;
    else if (result == "error")
        EXPECT_EQ(valueOf(text, unit), std::nullopt) << line;
    else
        EXPECT_THAT(valueOf(text, unit), testing::Optional(testing::DoubleNear(std::stod(result), 1e-10)))
            << line;
}

TEST_F(ExpressionGuide, EveryExampleGivesItsResult)
{
    const std::string text = readFile(TESK_SOURCE_DIR "/docs/expressions.md");
    listedUnits = unitsListedIn(text);
    ASSERT_THAT(listedUnits, testing::IsSupersetOf({"mm", "in", "deg", "kg"}));
    // Must come before the next line: if modelsUnits were readListedUnit itself, each listed name
    // would recurse without end.
    modelsUnits = YgfGetUnitConv;
    YkCbGetUnitConv(readListedUnit);

    std::istringstream guide(text);
    std::string language;
    int examples = 0;
    for (std::string line; std::getline(guide, line);) {
        if (line.starts_with("```")) {
            // The closing fence has nothing after the backquotes, so it empties the language and
            // ends the block. A block without a language is skipped. In the others each line must
            // be an example, even a blank one.
            language = line.substr(3);
        } else if (!language.empty()) {
            checkExample(language, line);
            ++examples;
        }
    }
    EXPECT_GT(examples, 0);
}

} // namespace
} // namespace tesk::test
