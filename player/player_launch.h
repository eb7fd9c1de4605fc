#pragma once

#include <string>

#include "platform/result.h"

namespace plovik {

// Starts the player on `parameters` without a shell and without waiting; its working folder is
// the folder of Plovik's own executable. The parameters reach it split into words as a Windows
// program splits its command line. A Windows player (a ".exe" file that cannot be executed here)
// is started through `wine` from the PATH, with the same words; Wine joins them again into the
// command line the Windows program sees, so its target belongs in Windows form (targetForPlayer).
// The system error number when the player cannot be started.
[[nodiscard]] Result<void, int> launchPlayer(const std::string& playerPath,
                                             const std::string& parameters);

}  // namespace plovik
