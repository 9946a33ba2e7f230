// Runs the examples of docs/expressions.md: the lines "text → result [unit]" of its code blocks.
#include "model.h"

#include "support/scratch.h"

#include <regex>
#include <sstream>

namespace tesk::test {
namespace {

using ExpressionGuide = ModelTest;

void checkExample(const std::string& language, const std::string& line)
{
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
    std::istringstream guide(readFile(TESK_SOURCE_DIR "/docs/expressions.md"));
    std::string language;
    int examples = 0;
    for (std::string line; std::getline(guide, line);) {
        if (line.starts_with("```")) {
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
