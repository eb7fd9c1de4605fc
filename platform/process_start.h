#pragma once

#include <string>
#include <vector>

#include "platform/result.h"

namespace plovik {

// Starts `program` as a process of its own, with `arguments` after the program name and
// `workingFolder` as its current folder. No shell is involved and nothing waits for the program:
// it is not a child of the caller, so it never lingers as a zombie. Nothing when the program was
// executed; the system error number when it could not be (no such file, not executable, no such
// folder).
[[nodiscard]] Result<void, int> startDetachedProcess(const std::string& program,
                                                     const std::vector<std::string>& arguments,
                                                     const std::string& workingFolder);

}  // namespace plovik
