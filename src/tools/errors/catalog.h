// The library's alerts and messages as typed constants, such as `ToolsAlert::CannotOpenFile`.
#pragma once

namespace tesk {

enum class Module { Tools, Math, Dmgr };

/// The ids of a module's files; -1 until the module has been started.
struct ModuleFiles {
    int alerts = -1;
    int messages = -1;
};

ModuleFiles& filesOf(Module module);

/// Registers the module's alert file and then loads its message file, which is how each module starts.
/// @return false when one of them is not found or has no room; what came before stays done.
bool loadModuleTexts(Module module);

/// `Signature` is `void(Arguments...)`: what the text may use.
template <typename Signature>
struct Alert {
    Module module;
    int number;
};

template <typename Signature>
struct Message {
    Module module;
    int number;
};

using Text = const char*;

// clang-format off
#define TESK_ALERT(module, name, number, arguments) \
    namespace module##Alert { inline constexpr Alert<void arguments> name{Module::module, number}; }
#define TESK_MESSAGE(module, name, number, arguments) \
    namespace module##Message { inline constexpr Message<void arguments> name{Module::module, number}; }
// clang-format on
#include "tools/errors/catalog.inc"
#undef TESK_MESSAGE
#undef TESK_ALERT

} // namespace tesk
