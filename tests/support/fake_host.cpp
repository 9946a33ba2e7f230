#include "support/fake_host.h"

#include "tesk/tools/error_log.h"

namespace tesk::test {

std::vector<std::string> takeHostCalls()
{
    std::vector<std::string> calls;
    for (int index = 0; index < BaseEventCount(); ++index) {
        const BaseEvent event = BaseEventAt(index);
        testing::Message call;
        call << event.function << '(' << event.name << ", " << event.detail << ", " << event.level << ')';
        if (event.text[0] != '\0') call << ' ' << event.text;
        calls.push_back(call.GetString());
    }
    BaseClearEvents();
    return calls;
}

std::vector<std::string> takeHostTexts()
{
    std::vector<std::string> texts;
    for (int index = 0; index < BaseEventCount(); ++index)
        if (const char* text = BaseEventAt(index).text; text[0] != '\0') texts.emplace_back(text);
    BaseClearEvents();
    return texts;
}

std::vector<int> takeAlerts()
{
    std::vector<int> numbers;
    for (int module = 0, number = 0, level = 0; YkErrInq(0, &module, &number, &level) == 0; YkErrDelLast())
        numbers.push_back(number);
    return numbers;
}

} // namespace tesk::test
