// Finding out, at start-up, where the product is installed and where its user works.
#pragma once

#include "tesk/export.h"

/// Non-zero for a run that compiles templates: `YkPathInit` then sets up no folder for the user.
TESK_API int YgTplCompile;

/// Non-zero for a further instance: the current directory is then the user's folder already.
TESK_API int YgInstance;

/// The folder in which the user works, as `YkPathInit` chose it.
TESK_API char YgPathUserFolder[260];

/// Sets the root and begins the search list; call it before any module starts. Once the list has an entry
/// it does nothing. It reports what it finds to the host's `EsPut`.
///
/// In a development tree, where `YkPathIsDebug` holds for the folder of "tesk.exe" or, for any other program,
/// the current one, the root is the "driver" folder two levels up. Otherwise it is the executable's folder,
/// and a folder of its name alone (so "bin" for ...\MyCad 2027\bin) is made under %APPDATA% and BECOMES THE
/// CURRENT DIRECTORY. The installation's "User" tree is copied into it at every start, over what is there,
/// unless it holds the file that `YgConfigName` names: fill that in first.
/// @return 0; 1 when the user's folder cannot be made or a directory is too long for the search list.
TESK_API int YkPathInit();

/// Adds the folders of the chosen language, and those for output definitions, supplements and templates, to
/// the search list. @return 0.
TESK_API int YkPathLogLang();

/// Copies the installation's "_config.lang" for a locale into the user's folder under %APPDATA%.
/// @return 0, also in a development tree, where it does nothing; 1 when `locale` is no plain folder name,
/// there is no such file, or it cannot be copied.
TESK_API int YkPathCopyCfg(const char* locale);

/// 1 when the folder name starts with "Debug", "Release" or "RelNoOpt", else 0.
TESK_API int YkPathIsDebug(const char* name);

/// Makes a directory and those above it, short of a network share. Line ends after `path` are ignored.
/// @return 0 when it then exists as a directory; else 1.
TESK_API int YkPathMk(const char* path);
