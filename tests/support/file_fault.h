// Making the disk fail under the library, for `sweep` (faults.h).
#pragma once

#include "support/faults.h"

#include <list>

namespace tesk::test {

/// While it lives, call `number` of those with which the library writes, flushes, closes, copies or renames
/// a file fails as on a full disk. A write stores half of its bytes; a close still closes. The library need
/// not mind when it cannot close what it only read, so a fault that strikes does not always fail an
/// operation.
class FileFault {
public:
    explicit FileFault(int number = FaultPlan::kEvery);

    bool hasStruck() const { return plan_.hasStruck(); }

    /// For the replacements: counts a call, and sets `errno` when it is to fail.
    static bool failsNow();

private:
    /// Adds the patches that only one system needs.
    void patchSystemCalls();

    static inline FaultPlan plan_;
    std::list<ImportPatch> patches_;
};

/// While it lives, the system tells the library that it lacks the right to read any file. Taking the right
/// away would not do: that does not bind a superuser.
class ReadingDenied {
public:
    ReadingDenied();

private:
    ImportPatch patch_;
};

} // namespace tesk::test
