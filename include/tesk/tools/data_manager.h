// The data manager: the user's list of data folders, in which documents are found by their bare names.
//
// An entry is an absolute path of at most 255 bytes. One that ends in "\..." stands for the folder and all
// below it. The active folder is searched before the list. One thread at a time may use all this.
#pragma once

#include "tesk/export.h"

/// The name of the file that keeps the list between runs: "_paths".
TESK_API char YgPathsName[16];

/// The version that `DmFileFind` asks the host's data management for, and that it got.
TESK_API char YgFileVersion[64];

/// While either is non-zero, `DmFileFind` tries the search list before the data folders.
TESK_API int YgPathFindTPL;
TESK_API int YgPathFindBDL;

// The module

/// Loads "Dmgr.ALERT", "Dmgr.MSG" and the list; call it after `YkToolsInit`. @return 0; 1 without those two.
TESK_API int YkDmgrInit(int argumentCount, void* arguments);

/// Forgets the active folder, and puts both flags back to their defaults. @return 0.
TESK_API int YkDmgrGlobal(int argumentCount, void* arguments);

/// Empties the list without saving it. @return 0.
TESK_API int YkDmgrExit();

/// The ids of the module's alert and message files; -1 before `YkDmgrInit`.
TESK_API int YkDmgrErrID();
TESK_API int YkDmgrMsgID();

// The list

/// Appends the paths of the file that `YkPathFind` finds, if any; the last becomes the active folder.
/// @return 0, also after telling the user that the file cannot be opened.
TESK_API int DmPathInit();

/// Writes the file in the current directory, unless host function 28 says no or, without `force`, the setting
/// "Yk.AutoSavePaths" does. @return 0; 1 after telling the user, and the old file is then still there, as
/// it is whenever it is write-protected.
TESK_API int DmPathSave(int force);

/// Makes `path` the active folder and adds it to the list, unless it is there already or too long, which the
/// user is told. `path` is written to only to cut a "\..." off it. @return 0; 1 when memory runs out.
TESK_API int DmPathSet(char* path, int atFront, int* added);

/// `DmPathSet` at the front and, when that added it, `DmPathSave` without force.
TESK_API int DmPathAdd(char* path);

/// Turns the slashes of `path` and removes that entry, without saving. Walks over the list go on. @return 0.
TESK_API int DmPathDel(char* path);

/// Empties the list.
TESK_API void DmPathFree();

/// Makes `path` absolute, in place. @return 1 when it is an entry, else 0.
TESK_API int DmPathIsLogged(char* path, int size);

/// 1 when the folder of an entry exists and says so within 6 seconds, else 0.
/// `*accessResult` becomes 0 when it exists, else -1.
TESK_API int DmPathIsOkay(const char* path, int* accessResult);

/// The first entry when `*first` is non-zero, which is then cleared; else the next.
/// @return 0; 1 at the end, and for an entry that had to be cut.
TESK_API int DmPathGet(int* first, char* out, int size);

/// As `DmPathGet`, but a sub-tree entry gives each folder below it, or itself when there is none.
/// Start with `*state` 1 and leave it alone; a null `state` frees what a walk that was given up still holds.
TESK_API int DmPathGetSubDir(int* state, char* out, int size);

// Finding documents

/// Set and read the active folder. @return 0; 1 when the text was cut.
TESK_API int DmPathActive(const char* path);
TESK_API int DmPathActiveGet(char* out, int size);

/// While this flag is set (it is not at first), a name that the active folder lacks is not looked for
/// further.
TESK_API int DmPathCheckActiveOnlyGet();
TESK_API void DmPathCheckActiveOnlySet(int flag);

/// While this flag is set (it is at first), the list is searched.
TESK_API int DmPathSearchGet();
TESK_API void DmPathSearchSet(int flag);

/// Looks for `name` through the host's resolvers, in the active folder, the current directory and the list;
/// a name with a backslash is only tested. The first search of the list offers to drop its dead entries.
/// @return 1 with the path in `name`; 0, also for a path beyond `size` or 334 bytes.
TESK_API int DmPathFind(char* name, int size);

/// As `DmPathFind`, in one entry only.
TESK_API int DmPathFindSubDir(const char* entry, char* name, int size);

/// Asks the host's document service, `DmPathFind`, `YkPathFind` and `YkPathFindPDM` in turn; while the
/// check-active-only flag is set, a name that a set active folder lacks is not found by the last two (0, with
/// what they found in `out`).
/// With `YgPathFindTPL` or `YgPathFindBDL` set, `YkPathFind` is asked first, and what it finds is kept as it
/// stands. @return 1 with the service's answer, the path that `YkPathFind` found first, or an absolute path
/// in `out`; else 0.
TESK_API int DmFileFind(const char* name, int size, char* out);

// Documents. The first argument of each is not used.

/// 1 when the file may be read; 0, with Dmgr alert 1, when not; -1 when there is none.
TESK_API int DmFileRead(int unused, const char* path);

/// The answer of `YkFileWrite`; with `report`, the user is told of a file that cannot be written.
TESK_API int DmFileWrite(int unused, const char* path, int report);

/// `YkFileMv`.
TESK_API int DmFileRename(int unused, const char* source, const char* target);
