// The floor of a search that judges every file of a folder by its kept values: a bare program that
// lists the folder once with the system's own call (getdents64) and then asks fstatat about every
// name, on as many threads as the cores it may run on (its CPU affinity, as taskset sets it),
// each taking the next names not yet taken. It does nothing else: no sort, no library, no check of
// the names' extensions; the bench gives the library's times as ratios to this one.
// Usage: stat_floor FOLDER

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

std::vector<const char*> listNames(int folder, std::vector<char>& buffer) {
    std::size_t used = 0;
    for (;;) {
        if (buffer.size() - used < sizeof(dirent64)) {
            buffer.resize(std::max<std::size_t>(std::size_t{1} << 20, buffer.size() * 2));
        }
        const ssize_t got = ::getdents64(folder, buffer.data() + used, buffer.size() - used);
        if (got <= 0) {
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    std::vector<const char*> names;
    for (std::size_t at = 0; at < used;) {
        const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
        if (entry->d_name[0] != '.') {
            names.push_back(entry->d_name);
        }
        at += entry->d_reclen;
    }
    return names;
}

std::size_t usableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof(cores), &cores) != 0) {
        return 1;
    }
    return std::max(CPU_COUNT(&cores), 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: stat_floor FOLDER\n", stderr);
        return 64;
    }
    const int folder = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        std::perror(argv[1]);
        return 2;
    }
    std::vector<char> buffer;
    const std::vector<const char*> names = listNames(folder, buffer);
    constexpr std::size_t kChunk = 16;
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> plain = 0;
    const auto statNames = [&] {
        std::size_t found = 0;
        for (std::size_t first = next.fetch_add(kChunk); first < names.size();
             first = next.fetch_add(kChunk)) {
            for (std::size_t index = first; index < std::min(first + kChunk, names.size());
                 ++index) {
                struct stat status {};
                if (::fstatat(folder, names[index], &status, 0) == 0 && S_ISREG(status.st_mode)) {
                    ++found;
                }
            }
        }
        plain += found;
    };
    std::vector<std::thread> others;
    for (std::size_t count = 1; count < usableCores(); ++count) {
        others.emplace_back(statNames);
    }
    statNames();
    for (std::thread& thread : others) {
        thread.join();
    }
    std::printf("%zu\n", plain.load());
    ::close(folder);
    return 0;
}
