#pragma once

#include <string>
#include <string_view>

namespace plovik {

// A player whose file name ends in ".exe" is a Windows program, started through Wine.
bool isWindowsPlayer(std::string_view playerPath);

// The target as `playerPath` must receive it: for a Windows player the Windows path Wine maps to
// the same file ("Z:\data\song.tav"), so the parameter string has the form it has on Windows;
// for any other player the path as the file system spells it.
std::string targetForPlayer(std::string_view playerPath, const std::string& target);

}  // namespace plovik
