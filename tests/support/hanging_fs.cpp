// The file system behind HangingMount (hanging_mount.h), run as
//     hanging_fs SOURCE WORD MOUNT_POINT [interruptible] [lookups]
// A read-only view of SOURCE in which listing a folder named WORD, and reading a file whose name
// starts with WORD, wait, as on a share that stopped answering, until SIGUSR2 releases them; with
// `lookups`, so does looking up an entry named WORD (a stat of it or of a path through it). Then
// the waiting calls go on as any other, and the daemon unmounts and ends. Each call that begins to
// wait writes its path, a line, to standard output. A waiting call ignores signals to its caller,
// even its process being killed, unless `interruptible` is given: then a signal ends the call
// with EINTR.
#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string source;
std::string word;
bool interruptible = false;
bool holdLookups = false;
int released = -1;  // a signalfd, readable once SIGUSR2 came

std::string sourcePathOf(const char* path) {
    return source + path;
}

bool isNamed(const char* path, bool wholeName) {
    const char* name = std::strrchr(path, '/') + 1;
    return wholeName ? word == name : std::strncmp(name, word.c_str(), word.size()) == 0;
}

// True once the test lets go, false when the caller was interrupted. libfuse tells a request's
// thread of an interrupt with SIGUSR1, which ends the poll.
bool heldUntilReleased() {
    pollfd held{released, POLLIN, 0};
    while (::poll(&held, 1, -1) < 0 && errno == EINTR) {
        if (interruptible && fuse_interrupted()) {
            return false;
        }
    }
    return true;
}

// Every signal is blocked here, so that the one sent reaches the main thread (the loop's workers
// block it too), whose handler, set by fuse_main, ends the loop; the loop lets its workers finish
// their requests, and fuse_main then unmounts.
void* endWhenReleased(void*) {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    heldUntilReleased();
    ::kill(::getpid(), SIGTERM);
    return nullptr;
}

// Started once the loop runs, so that fuse_main's handler is there to take the signal.
void* start(fuse_conn_info*, fuse_config* config) {
    config->intr = interruptible;
    pthread_t watch;
    if (pthread_create(&watch, nullptr, endWhenReleased, nullptr) == 0) {
        pthread_detach(watch);
    }
    return nullptr;
}

bool callHeldUntilReleased(const char* path);

int getAttributes(const char* path, struct stat* attributes, fuse_file_info*) {
    if (holdLookups && isNamed(path, true) && !callHeldUntilReleased(path)) {
        return -EINTR;
    }
    return ::lstat(sourcePathOf(path).c_str(), attributes) == 0 ? 0 : -errno;
}

int readLink(const char* path, char* target, size_t size) {
    const ssize_t length = ::readlink(sourcePathOf(path).c_str(), target, size - 1);
    if (length < 0) {
        return -errno;
    }
    target[length] = '\0';
    return 0;
}

// One write, so that the lines of calls that begin at once do not mix.
bool callHeldUntilReleased(const char* path) {
    const std::string line = std::string(path) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) {
        std::perror("hanging_fs");
    }
    return heldUntilReleased();
}

int readFolder(const char* path, void* entries, fuse_fill_dir_t add, off_t, fuse_file_info*,
               fuse_readdir_flags) {
    if (isNamed(path, true) && !callHeldUntilReleased(path)) {
        return -EINTR;
    }
    DIR* folder = ::opendir(sourcePathOf(path).c_str());
    if (folder == nullptr) {
        return -errno;
    }
    while (const dirent* entry = ::readdir(folder)) {
        struct stat kind {};
        kind.st_mode = DTTOIF(entry->d_type);
        add(entries, entry->d_name, &kind, 0, fuse_fill_dir_flags{});
    }
    ::closedir(folder);
    return 0;
}

// A waiting file is read past the page cache, so that each read is one request that waits.
int openFile(const char* path, fuse_file_info* file) {
    const int descriptor = ::open(sourcePathOf(path).c_str(), O_RDONLY);
    if (descriptor < 0) {
        return -errno;
    }
    file->fh = static_cast<uint64_t>(descriptor);
    file->direct_io = isNamed(path, false);
    return 0;
}

int readFile(const char* path, char* bytes, size_t size, off_t offset, fuse_file_info* file) {
    if (isNamed(path, false) && !callHeldUntilReleased(path)) {
        return -EINTR;
    }
    const ssize_t count = ::pread(static_cast<int>(file->fh), bytes, size, offset);
    return count >= 0 ? static_cast<int>(count) : -errno;
}

int closeFile(const char*, fuse_file_info* file) {
    return ::close(static_cast<int>(file->fh));
}

// A no-op: libfuse sends the signal only to end a poll.
void onInterrupt(int) {}

// The release stays pending, blocked in every thread, so that each poll sees it. Were it handled,
// it could reach the main thread just before libfuse's loop waits there, which would then miss
// the signal that ends it. Nothing else is blocked, whatever the test blocked.
void takeSignals() {
    sigset_t release;
    sigemptyset(&release);
    sigaddset(&release, SIGUSR2);
    pthread_sigmask(SIG_SETMASK, &release, nullptr);
    released = ::signalfd(-1, &release, SFD_CLOEXEC);
    struct sigaction interrupt {};
    interrupt.sa_handler = onInterrupt;
    ::sigaction(SIGUSR1, &interrupt, nullptr);
}

}  // namespace

int main(int argc, char* argv[]) {
    takeSignals();
    bool usage = argc < 4;
    for (int i = 4; i < argc; ++i) {
        const bool interrupts = std::strcmp(argv[i], "interruptible") == 0;
        const bool lookups = std::strcmp(argv[i], "lookups") == 0;
        interruptible = interruptible || interrupts;
        holdLookups = holdLookups || lookups;
        usage = usage || (!interrupts && !lookups);
    }
    if (usage) {
        std::fprintf(stderr, "usage: %s SOURCE WORD MOUNT_POINT [interruptible] [lookups]\n",
                     argv[0]);
        return 2;
    }
    // fuse_main leaves the working folder.
    char* const sourcePath = ::realpath(argv[1], nullptr);
    if (sourcePath == nullptr) {
        std::perror(argv[1]);
        return 2;
    }
    source = sourcePath;
    std::free(sourcePath);
    word = argv[2];

    fuse_operations operations{};
    operations.init = start;
    operations.getattr = getAttributes;
    operations.readlink = readLink;
    operations.readdir = readFolder;
    operations.open = openFile;
    operations.read = readFile;
    operations.release = closeFile;
    // In the foreground, so that the test's child is the daemon; on several threads (fuse_main's
    // default), so that one waiting request holds up no other.
    char foreground[] = "-f";
    char options[] = "-o";
    char readOnly[] = "ro,fsname=hanging_fs,subtype=hanging_fs";
    char* fuseArguments[] = {argv[0], foreground, options, readOnly, argv[3], nullptr};
    return fuse_main(5, fuseArguments, &operations, nullptr);
}
