#include "spreadsheet/csv_table.h"

#include "tools/text/multibyte.h"

namespace tesk {
namespace {

constexpr std::string_view kQuote = "\"";
constexpr std::string_view kDoubledQuote = "\"\"";

/// Removes the first `count` bytes from `text`, or all if there are fewer. @return them.
std::string_view take(std::string_view& text, std::size_t count)
{
    const std::string_view taken = text.substr(0, count);
    text.remove_prefix(taken.size());
    return taken;
}

class Parser {
public:
    Parser(std::string_view text, std::string_view separator) : unread_(text), separator_(separator) {}

    CsvTable parse() &&
    {
        table_.fields.reserve(unread_.size() + 1);
        while (readLine()) table_.widths.push_back(line_.empty() ? 0 : readRecord());
        return std::move(table_);
    }

private:
    /// A line is a text, so it ends early at a zero byte.
    bool readLine()
    {
        if (unread_.empty()) return false;
        line_ = take(unread_, unread_.find('\n'));
        take(unread_, 1);
        line_ = line_.substr(0, line_.find('\0'));
        while (line_.ends_with('\r')) line_.remove_suffix(1);
        return true;
    }

    /// @return the number of fields.
    std::size_t readRecord()
    {
        for (std::size_t count = 1;; ++count) {
            if (line_.starts_with(kQuote))
                readQuotedField();
            else
                appendUndoubled(take(line_, findText(line_, separator_)));
            table_.fields += '\0';

            if (line_.empty()) return count;
            take(line_, separator_.size());
        }
    }

    void readQuotedField()
    {
        take(line_, kQuote.size());
        quoted_.clear();
        while (!readToClosingQuote()) {
            if (!readLine()) {
                table_.fields.append(kQuote).append(quoted_).append(separator_);
                return;
            }
            quoted_ += '\n';
        }
        appendUndoubled(quoted_);
    }

    /// Moves the line's text into `quoted_`. @return whether a closing quote came before the line's end.
    bool readToClosingQuote()
    {
        for (;;) {
            quoted_ += take(line_, findText(line_, kQuote));
            if (line_.empty()) return false;

            const std::string_view quotes = take(line_, line_.starts_with(kDoubledQuote) ? 2 : 1);
            if (quotes == kQuote && (line_.empty() || line_.starts_with(separator_))) return true;
            quoted_ += quotes;
        }
    }

    void appendUndoubled(std::string_view text)
    {
        for (std::size_t pair = 0; (pair = findText(text, kDoubledQuote)) != kNotFound;) {
            table_.fields += take(text, pair + 1);
            take(text, 1);
        }
        table_.fields += text;
    }

    std::string_view unread_;
    std::string_view line_; ///< what is left of it
    std::string_view separator_;
    std::string quoted_; ///< the inside of the quoted field being read
    CsvTable table_;
};

} // namespace

CsvTable parseCsv(std::string_view text, std::string_view separator)
{
    return Parser(text, separator).parse();
}

} // namespace tesk
