// The host's numbered functions and variables, by name and type. Any of them may be missing.
#pragma once

#include "tesk/host_api.h"

namespace tesk::host {

template <typename Signature>
struct Function {
    int number;

    /// The function as the host has it now, or null.
    Signature* find() const { return reinterpret_cast<Signature*>(ApBaseGetFunction(ApBase(), number)); }

    /// Calls the function for its effect, when the host has it.
    template <typename... Arguments>
    void notify(Arguments... arguments) const
    {
        if (Signature* function = find()) function(arguments...);
    }

    /// The function's answer, or `fallback` when the host lacks it.
    template <typename... Arguments>
    int askOr(int fallback, Arguments... arguments) const
    {
        Signature* function = find();
        return function ? function(arguments...) : fallback;
    }
};

struct Variable {
    int number;

    /// The variable's value, or `fallback` when the host lacks it.
    int valueOr(int fallback) const
    {
        const int* variable = ApBaseGetVariable(ApBase(), number);
        return variable ? *variable : fallback;
    }
};

inline constexpr Function<int()> kModeSwitch{28};
inline constexpr Function<void(const char* name, char* out, int size)> kResolveInMode{29};
inline constexpr Function<void(const char* name, char* out, int size)> kFirstResolver{30};
inline constexpr Function<int()> kIgnoresFailures{32};
inline constexpr Function<int()> kToleratesFailures{33};
inline constexpr Function<void()> kAfterFailure{35};
inline constexpr Function<int()> kPostponesVerification{36};
inline constexpr Function<int()> kKeepsJournal{41};
inline constexpr Function<void(const char* name, char* out, int size)> kSecondResolver{49};
inline constexpr Function<int()> kUsesSecondResolver{50};
inline constexpr Function<int()> kUsesFirstResolver{52};
inline constexpr Function<int(char* request)> kFindDocument{63};
inline constexpr Function<void(const char* directory)> kSearchPathAdded{67};
inline constexpr Function<int(char* name, char* out, int size)> kFindFile{68};
inline constexpr Function<int(const char* name, char* version, char* found, char* foundVersion, int, int)>
    kFindManagedFile{69};
inline constexpr Function<int(const char* text)> kShowMessage{71};
inline constexpr Function<void(const char* text)> kStopHandler{72};
inline constexpr Function<int(int kind, int one, const char* text, int* answer)> kMessageWindow{105};
inline constexpr Function<int(const char* text, int kind)> kShowDialog{113};
inline constexpr Function<void()> kToolsStarting{115};
inline constexpr Function<int(int version)> kVersionIsBelow{231};

inline constexpr Variable kVersion{1};
inline constexpr Variable kDataManagementActive{4};
inline constexpr Variable kVerifiesDataFolders{9};
inline constexpr Variable kQaTestSwitch{13};

/// The levels of the host's error stack.
inline constexpr int kLevelError = 4;
inline constexpr int kLevelWarning = 3;
inline constexpr int kLevelNote = 1;

inline void showMessage(const char* text)
{
    kShowMessage.notify(text);
}

} // namespace tesk::host
