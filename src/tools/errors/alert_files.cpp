// Nothing here logs or allocates through the library: both would come back for the text of an alert.
#include "tesk/tools/text_files.h"

#include "tesk/tools/text.h"
#include "tools/errors/error_list.h"
#include "tools/errors/text_folders.h"
#include "tools/files/lines.h"
#include "tools/files/stream.h"
#include "tools/result.h"
#include "tools/settings/languages.h"

#include <algorithm>
#include <array>
#include <cstdio>

using namespace tesk;

namespace {

constexpr int kMaxFiles = 128;
constexpr int kMaxLineLength = 254;

struct Registered {
    std::array<StoredPath, kMaxFiles> paths;
    int count = 0;
} registered;

using Line = FixedText<kMaxLineLength + 1>;

struct AlertLine {
    int number;
    int level;
    Line text;
};

/// Takes the number that stands before the next comma off `text`, with the comma.
std::optional<int> takeField(std::string_view& text)
{
    const std::size_t comma = text.find(',');
    if (comma == kNotFound) return {};
    const int value = leadingInt(text.substr(0, comma));
    text.remove_prefix(comma + 1);
    return value;
}

/// Nothing for a comment, another language's line, or a line without a comma.
std::optional<AlertLine> parse(std::string_view line, std::string_view tag)
{
    line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
    if (line.starts_with('#')) return {};
    if (line.starts_with('[')) {
        if (tag.empty() || !startsWithIgnoringCase(line, tag)) return {};
        line.remove_prefix(tag.size());
    }

    const std::optional<int> number = takeField(line);
    if (!number) return {};
    const int level = takeField(line).value_or(0);
    return AlertLine{*number, level, Line(line)};
}

/// Keeps one of the alert files open for searching.
class AlertReader {
public:
    /// Prints why, when it fails.
    bool open(int file)
    {
        if (file == file_) return true;
        const char* path = registered.paths[file].c_str();
        stream_ = Stream(path, "rb");
        if (!stream_) YkPrintf("Unable to access error file %s.\n", path);
        file_ = file;
        return static_cast<bool>(stream_);
    }

    /// The first line with that number, or its translation when that is the next line that counts.
    std::optional<AlertLine> find(int number)
    {
        std::rewind(stream_.get());
        std::optional<AlertLine> first = nextAlert();
        while (first && first->number != number) first = nextAlert();
        if (!first || tag_.empty()) return first;

        const std::optional<AlertLine> second = nextAlert();
        return second && second->number == number ? second : first;
    }

private:
    std::optional<AlertLine> nextAlert()
    {
        while (const std::optional<Line> line = readLine<Line>(stream_.get()))
            if (std::optional<AlertLine> alert = parse(*line, tag_)) return alert;
        return {};
    }

    std::string_view tag_ = currentLanguage().tag;
    int file_ = -1;
    Stream stream_;
};

/// @return false, with the record still deferred, when its file cannot be opened.
bool resolve(YsErrRec& record, AlertReader& reader)
{
    const bool isRegistered = record.fileId >= 0 && record.fileId < registered.count;
    if (isRegistered && !reader.open(record.fileId)) return false;

    if (const std::optional<AlertLine> alert = isRegistered ? reader.find(record.number) : std::nullopt) {
        record.level = alert->level;
        copyText(record.text, sizeof record.text, alert->text);
    } else {
        YkPrintf("Unable to get error %d.\n", record.number);
    }
    record.fileId = YsErrRec::kFinal;
    return true;
}

} // namespace

bool tesk::resolveDeferredRecords(YsErrRec* oldest)
{
    AlertReader reader;
    for (YsErrRec* record = oldest; record; record = record->next)
        if (record->fileId != YsErrRec::kFinal && !resolve(*record, reader)) return false;
    return true;
}

int YkErrLoadFile(const char* name, int* id)
{
    if (!name || std::strlen(name) > kLongestStoredPath) {
        YkPrintf("Error file name is longer than %d characters.\n", kLongestStoredPath);
        return kFailure;
    }
    const std::optional<StoredPath> path = findTextFile(name);
    if (!path) {
        YkPrintf("Unable to access error file %s.\n", name);
        return kFailure;
    }

    int index = 0;
    while (index < registered.count && registered.paths[index].view() != path->view()) ++index;
    if (index == kMaxFiles) {
        YkPrintf("Unable to log more than %d error files.\n", kMaxFiles);
        return kFailure;
    }
    if (index == registered.count) registered.paths[registered.count++] = *path;
    *id = index;
    return kOk;
}

int YkErrGet(int file, int number, int* level, char* buffer, int size)
{
    if (file < 0 || file >= kMaxFiles) {
        YkPrintf("Invalid error file id (%d).\n", file);
        return kFailure;
    }
    AlertReader reader;
    const std::optional<AlertLine> alert = reader.open(file) ? reader.find(number) : std::nullopt;
    if (!alert) return kFailure;

    *level = alert->level;
    YkStrCpy(buffer, alert->text.c_str(), size);
    return kOk;
}

char* YkErr(int file, int number, char* buffer, int size)
{
    int level = 0;
    YkStrCpy(buffer, "", size);
    YkErrGet(file, number, &level, buffer, size);
    return buffer;
}
