#pragma once

#include "library/imported/NewFiles.h"

namespace zor
{
/** Brings the imported and the linked rows back in line with the disk: a row follows its file to another folder
    when the match is beyond doubt, and takes its tag from there. No row is ever removed.

    Gives the files that no row points to; none when there is nothing more to do, after a failure or an early stop. */
std::optional<NewFiles> reconcileRows(ImportRun& run);
} // namespace zor
