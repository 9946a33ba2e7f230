// Facts about the system, its user and its network adapters. Only a shortage of memory is logged.
#pragma once

#include "tesk/export.h"

/// Always 1: paths and files follow the rules of Windows on every build.
TESK_API int YkIsWindows();

/// 1 when the machine's own processor is an AMD64 or an Itanium, else 0.
TESK_API int YkIsWindows64Bit();

/// The system's version as a code, or 0 for any other system:
///
///     Windows 9x       1 for minor version 0, else 2
///     NT 4, NT 5.0     4, 5
///     NT 5.1           6
///     NT 5.2           8 for release R2, else 6 for an AMD64 workstation, else 7
///     NT 6.0, 6.1      9, 12 for a workstation, else 10, 11
///     NT 6.2, 6.3      13, 15 for a workstation, else 14, 16
///     NT 10.0          17 for a workstation, else 18
TESK_API int YkWinOs();

/// Stores a description such as "Microsoft Windows 10  (build 19045)", cut to `size`, unless `out` is null.
/// It is empty for any system but NT 5 and later.
TESK_API void YkWinOsInfo(char* out, int size);

/// 1 when the file version of kernel32.dll has the major number 6, else 0.
TESK_API int YkWinOsIsVistaWin7();

/// Warns with `YkMessage` when the process has less than 768 MiB of address space (Tools message 124), and
/// when less than 128 MiB of it are free (message 125). @return 0.
TESK_API int YkCheckMemory();

/// The host's name for a user whom the system knows by no domain.
TESK_API const char* (*YgUserName)();

/// Stores the user's name without its network domain, or else the name that `YgUserName` gives; without
/// either, `out` is untouched. `*ownDomain` tells whether the domain is the company's own (the build
/// setting TESK_COMPANY_DOMAIN). @return 0; 1 when the name is cut.
TESK_API int YkUserName(char* out, int size, int* ownDomain);

/// Identifies the machine by its Ethernet and wireless adapters. `addresses` is 32 slots of 14 bytes, of
/// which `*count` receive the first six bytes of a hardware address in hexadecimal. Of the first adapter in
/// the best state, `*id` is the last four bytes as a number (0x0FFFFFFF when all their bits are set) and
/// `text` (may be null) the address. `*other` becomes 0. Without an adapter, `*id` is 0, `text` is empty and
/// a line is printed. @return 0.
TESK_API int YkGetHostId(double* id, double* other, char* text, int textSize, int* count, char* addresses);

/// Does nothing. @return 0.
TESK_API int YkAddToRecent();
