// Stands in for the player in the launch tests: writes its working folder and its arguments, each
// ended by a NUL, to "<own path>.report". The report appears whole, by a rename, so a test that
// waits for it never reads half of it.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "platform/executable_path.h"

int main(int argc, char** argv) {
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) {
        return 1;
    }
    std::string report(folder);
    report += '\0';
    for (int i = 1; i < argc; ++i) {
        report += argv[i];
        report += '\0';
    }
    const std::string reportPath = plovik::executablePath() + ".report";
    const std::string partPath = reportPath + ".part";
    std::FILE* file = std::fopen(partPath.c_str(), "wb");
    if (file == nullptr) {
        return 1;
    }
    const bool written = std::fwrite(report.data(), 1, report.size(), file) == report.size();
    return std::fclose(file) == 0 && written &&
                   std::rename(partPath.c_str(), reportPath.c_str()) == 0
               ? 0
               : 1;
}
