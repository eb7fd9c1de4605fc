#pragma once

#include <string>
#include <vector>

namespace plovik {

// Starts `program` as a process of its own, with `arguments` after the program name and
// `workingFolder` as its current folder. No shell is involved and nothing waits for the program:
// it is not a child of the caller, so it never lingers as a zombie. True when the program was
// executed; false when it could not be (no such file, not executable, no such folder).
bool startDetachedProcess(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder);

}  // namespace plovik
