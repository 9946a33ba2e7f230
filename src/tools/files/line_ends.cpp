#include "tesk/tools/files.h"

#include "tesk/tools/error_log.h"
#include "tools/errors/report.h"
#include "tools/files/replacement_file.h"
#include "tools/host.h"
#include "tools/memory/block.h"

#include <optional>
#include <utility>

using namespace tesk;

void (*YgGetPromptFn)(char** text) = nullptr;
void (*YgDspPromptFn)(const char* text) = nullptr;

namespace {

constexpr int kInformationDialog = 1;

void showPrompt(const char* text)
{
    if (YgDspPromptFn) YgDspPromptFn(text);
}

/// Tells the user of each tenth of a file.
class Progress {
public:
    Progress(const char* name, std::int64_t size) : name_(name), step_(size / kSteps) {}

    void countByte()
    {
        if (++bytes_ <= step_) return;
        bytes_ = 0;
        show(percent_ += kAll / kSteps);
    }

    void finish() const { show(kAll); }

private:
    static constexpr int kSteps = 10;
    static constexpr int kAll = 100;

    void show(int percent) const
    {
        showPrompt(message(ToolsMessage::ConversionProgress, name_, percent).c_str());
    }

    const char* name_;
    std::int64_t step_;
    std::int64_t bytes_ = 0;
    int percent_ = 0;
};

/// Copies a file that is not empty without the CR of each CR LF. @return how many those were.
std::optional<int> copyWithLineFeeds(Stream source, ReplacementFile& target, Progress& progress)
{
    char held = '\0';
    if (source.read({&held, 1}).empty()) return std::nullopt;

    int dropped = 0;
    char buffer[4096];
    for (std::string_view bytes = source.read(buffer); !bytes.empty() && target;
         bytes = source.read(buffer)) {
        char* end = buffer;
        for (const char byte : bytes) {
            if (held == '\r' && byte == '\n')
                ++dropped;
            else
                *end++ = held;
            held = byte;
            progress.countByte();
        }
        target.write(std::string_view(buffer, end));
    }
    if (source.hasFailed() || !target.write(std::string_view(&held, 1)) || !target.finish())
        return std::nullopt;
    return dropped;
}

/// Swaps the converted file in, with the former one kept as `backup`.
bool swapIn(ReplacementFile& converted, char* path, char* backup)
{
    if (YkFileRename(path, backup) != kOk) return false;
    if (converted.commit()) return true;
    logSystemAlert(ToolsAlert::SystemCallFailed);
    logAlert(ToolsAlert::CannotRenameFile, converted.path(), path);
    YkFileRename(backup, path);
    return false;
}

int convert(char* path)
{
    Progress progress(lastComponent(path).data(), YkFileSize(path));
    Stream source(path, "rb");
    if (!source) return failWith(ToolsAlert::CannotOpenFile, path);
    ReplacementFile converted(path, platform::Content::Binary);
    if (!converted) return failWith(ToolsAlert::CannotOpenFile, converted.path());

    const auto dropped = copyWithLineFeeds(std::move(source), converted, progress);
    WorkPath backup(path, ".bak");
    if (!dropped || !backup.isWhole() || !swapIn(converted, path, backup.data())) return kFailure;

    progress.finish();
    const FormattedText summary(message(ToolsMessage::ConversionSummary, *dropped, path), "@@",
                                message(ToolsMessage::BackupKept, backup.c_str()));
    host::kShowDialog.notify(summary.c_str(), kInformationDialog);
    return kOk;
}

} // namespace

int YkFileClean(char* path)
{
    if (!path) return kFailure;
    turnSlashes(path);
    char* prompt = nullptr;
    if (YgGetPromptFn) YgGetPromptFn(&prompt);

    const int result = convert(path);
    showPrompt(prompt);
    freeAndClear(prompt);
    if (result == kOk) return kOk;
    logAlert(ToolsAlert::CannotConvertLineEnds, path);
    YkErrDisplay();
    return kFailure;
}
