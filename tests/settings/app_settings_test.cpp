/*
 * Checks how the settings module loads and saves the settings file, using a fresh temporary folder
 * for each test. Each test builds a file or an obstacle at `path_`, then runs `loadMainSettings`,
 * `loadPlayerOptions` or `saveAllSettings` and compares the exact bytes on disk, the folder
 * listing and the reported `IoError` message. The cases cover hand-written input, recent search
 * keys, unreadable or hostile files, links, permissions, full disks and a save killed mid-write. A
 * few tests fork or change resource limits, so they depend on POSIX calls.
 */
#include "settings/app_settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "support/bounded_child.h"

namespace plovik {
namespace {

// The failure of `result`, if any, so that a check can show it.
template <typename T>
std::optional<IoError> errorOf(const Result<T>& result) {
    // A failed result hands back its error; a successful one gives `std::nullopt`, which lets
    // `EXPECT_EQ` print the error when a check fails.
    if (!result) {
        return result.error();
    }
    return std::nullopt;
}

namespace fs = std::filesystem;

// Field-by-field equality for the bounds, so `expectMainSettings` can compare them in one check.
bool operator==(const WindowBounds& a, const WindowBounds& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Compares field by field so that a failure names the field that differs; the bounds are printed
// because `WindowBounds` has no printer here.
void expectMainSettings(const MainSettings& actual, const MainSettings& expected) {
    EXPECT_TRUE(actual.bounds == expected.bounds)
        << actual.bounds.left << ',' << actual.bounds.top << ' ' << actual.bounds.width << 'x'
        << actual.bounds.height;
    EXPECT_EQ(actual.folder, expected.folder);
    EXPECT_EQ(actual.playerPath, expected.playerPath);
    EXPECT_EQ(actual.searchBox.recentKeys, expected.searchBox.recentKeys);
    EXPECT_EQ(actual.searchBox.searchAsYouType, expected.searchBox.searchAsYouType);
    EXPECT_EQ(actual.useHeaderCache, expected.useHeaderCache);
    EXPECT_EQ(actual.resultColumns, expected.resultColumns);
}

std::string fileBytes(const fs::path& path) {
    // If the file is missing, the stream fails and the iterators meet at once, so the result is an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    // The temporary stream truncates any existing file and closes at the end of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The settings file in a fresh folder of its own.
class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // `mkdtemp` replaces the trailing XXXXXX in place with a unique name, so each test gets
        // its own folder.
        std::string pattern = ::testing::TempDir() + "plovik_settings_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // Only the path is set; no file exists there until a test or a save creates it.
        path_ = (folder_ / "plovik.ini").string();
    }
    // Removes the folder and everything left in it, including links and FIFOs.
    void TearDown() override { fs::remove_all(folder_); }

    // Used to prove that a save leaves no temporary or backup file next to the settings file.
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path folder_;
    std::string path_;
};

// Every field differs from its default, so a round trip shows each one written and read back.
const AllSettings kSettings{{-20, 5, 1024, 768},
                            "/home/\x83\x41",
                            "",
                            "/usr/bin/tavo",
                            PlayerOptionSet("100000101"),
                            {{"Plovik", "\x83\x41"}, true},
                            false};

// The exact bytes the save must produce for `kSettings` in a new file: CRLF line ends, sections in
// this fixed order, each followed by a blank line, and `[results]` filled with values that
// `kSettings` does not set.
const std::string kSettingsBytes =
    "[window]\r\nHeight=768\r\nWidth=1024\r\nTop=5\r\nLeft=-20\r\n\r\n"
    "[dir]\r\ndirectry=/home/\x83\x41\r\ndrive=\r\n\r\n"
    "[file]\r\ntavo=/usr/bin/tavo\r\n\r\n"
    "[TavoOp]\r\ni=1\r\nx=0\r\np=1\r\ne=0\r\nm=0\r\nf=0\r\ns=0\r\na=0\r\no=1\r\n\r\n"
    "[search]\r\nAsYouType=1\r\nHeaderCache=0\r\n\r\n"
    "[history]\r\nkey1=Plovik\r\nkey2=\x83\x41\r\n\r\n"
    "[results]\r\nShow=0\r\nColumns=1,6,2\r\nWidths=\r\nSort=\r\n\r\n";

TEST_F(SettingsFile, WithoutAFileEverythingTakesItsDefaultAndTheSaveCreatesIt) {
    // With no file present, loading succeeds with defaults rather than failing.
    expectMainSettings(loadMainSettings(path_).value(), {{193, 135, 696, 480}, "/", "", {}});
    EXPECT_EQ(loadPlayerOptions(path_).value(), PlayerOptionSet());

    EXPECT_EQ(errorOf(saveAllSettings(path_, kSettings)), std::nullopt);
    EXPECT_EQ(fileBytes(path_), kSettingsBytes);
    // The save created the file and left nothing else in the folder.
    EXPECT_EQ(folderNames(), std::vector<std::string>{"plovik.ini"});

    expectMainSettings(loadMainSettings(path_).value(),
                       {kSettings.bounds, kSettings.folder, kSettings.playerPath,
                        kSettings.searchBox, kSettings.useHeaderCache});
    EXPECT_EQ(loadPlayerOptions(path_).value(), kSettings.playerOptions);
    // A second save over its own output changes nothing, byte for byte.
    EXPECT_EQ(errorOf(saveAllSettings(path_, kSettings)), std::nullopt);
    EXPECT_EQ(fileBytes(path_), kSettingsBytes);
}

TEST_F(SettingsFile, ReadsAHandWrittenFileAndKeepsWhatItDoesNotKnow) {
    writeBytes(path_,
               "; my settings\r\n"
               "[WINDOW]\r\n"
               "HEIGHT=0x2D0\r\n"
               "width=$2D0\r\n"
               "Top=middle\r\n"
               "LEFT=4294967296\n"
               "[Dir]\n"
               "DIRECTRY=\n"
               "drive\n"
               "[FILE]\r\n"
               "TAVO=/opt/tavo\r\n"
               "\r\n"
               "[tavoop]\r\n"
               "I=1\r\n"
               "p=-1\r\n"
               "x=0\r\n"
               "o=yes\r\n"
               "[mine]\r\n"
               "colour=blue\r\n");

    // 0x2D0 and $2D0 both read as 720, while `middle` and the out-of-range 4294967296 fall back to
    // the defaults 135 and 193. The empty directry value reads as an empty folder.
    expectMainSettings(loadMainSettings(path_).value(),
                       {{193, 135, 720, 720}, "", "/opt/tavo", {}});
    EXPECT_EQ(loadPlayerOptions(path_).value(), PlayerOptionSet("000000101"));

    EXPECT_EQ(
        errorOf(saveAllSettings(
            path_,
            {{10, 20, 300, 400}, "/data", "", "/opt/tavo", PlayerOptionSet("000000010"), {}})),
        std::nullopt);
    // Existing section names keep their case, the comment line is dropped, and the bare `drive`
    // line stays while `drive=` is appended. Known keys in `[tavoop]` keep their places, and
    // missing keys follow them. `[mine]` survives, and new sections are added after it. No
    // `[history]` is written because the recent keys are empty.
    EXPECT_EQ(fileBytes(path_),
              "[WINDOW]\r\nHeight=400\r\nWidth=300\r\nTop=20\r\nLeft=10\r\n\r\n"
              "[Dir]\r\ndirectry=/data\r\ndrive\r\ndrive=\r\n\r\n"
              "[FILE]\r\ntavo=/opt/tavo\r\n\r\n"
              "[tavoop]\r\ni=0\r\np=0\r\nx=1\r\no=0\r\ne=0\r\nm=0\r\nf=0\r\ns=0\r\na=0\r\n\r\n"
              "[mine]\r\ncolour=blue\r\n\r\n"
              "[search]\r\nAsYouType=0\r\nHeaderCache=1\r\n\r\n"
              "[results]\r\nShow=0\r\nColumns=1,6,2\r\nWidths=\r\nSort=\r\n\r\n");
}

// Each key that the file could not give back as it was is left out, and the others keep their
// order; a later save with fewer keys empties the slots it no longer fills.
TEST_F(SettingsFile, RecentKeysThatTheFileCannotHoldAreLeftOut) {
    // `key21` lies beyond the slots that are read, so it is neither loaded nor overwritten.
    writeBytes(path_, "[History]\r\nkey3=old\r\nkey21=beyond\r\n[mine]\r\nx=1\r\n");
    const std::string longKey(10000, 'k');
    AllSettings settings = kSettings;
    settings.searchBox.recentKeys = {"a\nb",
                                     "c\rd",
                                     "[x]",
                                     " pad",
                                     "pad ",
                                     "\x83",
                                     "\xFF\x41",
                                     "x]",
                                     longKey,
                                     "\x82\x60",
                                     std::string("n\0ul", 4)};
    ASSERT_EQ(errorOf(saveAllSettings(path_, settings)), std::nullopt);
    // Of the eleven keys, only these three survive, and they fill `key1` to `key3` in order.
    EXPECT_EQ(loadMainSettings(path_).value().searchBox.recentKeys,
              (std::vector<std::string>{"x]", longKey, "\x82\x60"}));

    settings.searchBox.recentKeys = {"one"};
    ASSERT_EQ(errorOf(saveAllSettings(path_, settings)), std::nullopt);
    EXPECT_EQ(loadMainSettings(path_).value().searchBox.recentKeys,
              std::vector<std::string>{"one"});
    // The second save writes `key1` and empties `key2` and `key3`, which the first save had
    // filled. `key21` stays untouched, and the known sections follow `[mine]`.
    EXPECT_EQ(fileBytes(path_),
              "[History]\r\nkey3=\r\nkey21=beyond\r\nkey1=one\r\nkey2=\r\n\r\n"
              "[mine]\r\nx=1\r\n\r\n"
              "[window]\r\nHeight=768\r\nWidth=1024\r\nTop=5\r\nLeft=-20\r\n\r\n"
              "[dir]\r\ndirectry=/home/\x83\x41\r\ndrive=\r\n\r\n"
              "[file]\r\ntavo=/usr/bin/tavo\r\n\r\n"
              "[TavoOp]\r\ni=1\r\nx=0\r\np=1\r\ne=0\r\nm=0\r\nf=0\r\ns=0\r\na=0\r\no=1\r\n\r\n"
              "[search]\r\nAsYouType=1\r\nHeaderCache=0\r\n\r\n"
              "[results]\r\nShow=0\r\nColumns=1,6,2\r\nWidths=\r\nSort=\r\n\r\n");
}

// A hand-written section may hold gaps and keys out of order; the keys are taken in slot order.
TEST_F(SettingsFile, RecentKeysAreReadInSlotOrder) {
    writeBytes(path_,
               "[search]\r\nAsYouType=0\r\n"
               "[history]\r\nkey2=b\r\nkey1=a\r\nkey4=a\r\nkey5=[c\r\nkey20=z\r\n");
    const SearchBoxSettings read = loadMainSettings(path_).value().searchBox;
    // `key1`=a, `key2`=b and `key4`=a are read, `key3` is a gap, `key5` is dropped because its
    // value starts with '[', and `key20`=z is the last slot.
    EXPECT_EQ(read.recentKeys, (std::vector<std::string>{"a", "b", "a", "z"}));
    EXPECT_FALSE(read.searchAsYouType);
}

// Each operation, with the failure it reports.
const std::function<std::optional<IoError>(const std::string&)> kOperations[] = {
    [](const std::string& path) { return errorOf(loadMainSettings(path)); },
    [](const std::string& path) { return errorOf(loadPlayerOptions(path)); },
    [](const std::string& path) { return errorOf(saveAllSettings(path, kSettings)); },
};

TEST_F(SettingsFile, AFileThatCannotBeReadFailsEveryOperationAndIsLeftAlone) {
    // The folder takes the name of the settings file, so every open of that path fails.
    fs::create_directory(path_);  // a folder cannot be read as a file, not even by root
    writeBytes(fs::path(path_) / "inside", "kept");

    for (const auto& operation : kOperations) {
        const auto error = operation(path_);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->message, "ファイル " + path_ + " は開けません");
    }
    // Neither the failed loads nor the failed save touched what the folder holds.
    EXPECT_EQ(fileBytes(fs::path(path_) / "inside"), "kept");
    EXPECT_EQ(folderNames(), std::vector<std::string>{"plovik.ini"});
}

// None of these may hold the start for good or fill the memory: each is refused at once.
TEST_F(SettingsFile, OnlyAPlainFileOfASaneSizeIsRead) {
    // Each case builds a different obstacle at `path_`; each operation must then report that the
    // file cannot be opened.
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to an endless device",
         [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
        {"a file over 16 MiB",
         [](const std::string& path) { writeBytes(path, std::string((16 << 20) + 1, '\n')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(path_);
        for (const auto& operation : kOperations) {
            // Each operation runs through `passesWithin` with the bound 10, so a read that blocks
            // or never ends fails the check instead of stalling the suite.
            EXPECT_TRUE(plovik::testing::passesWithin(10, [&] {
                const auto error = operation(path_);
                return error && error->message == "ファイル " + path_ + " は開けません";
            }));
        }
        EXPECT_EQ(folderNames(), std::vector<std::string>{"plovik.ini"});
        // Clears the path so that the next case can create its own obstacle there.
        fs::remove(path_);
    }
}

TEST_F(SettingsFile, ASaveThroughALinkReplacesItsTarget) {
    fs::create_directory(folder_ / "real");
    writeBytes(folder_ / "real" / "target.ini", "[window]\r\nHeight=1\r\n");
    // A relative link inside a link given as an absolute path, so the save must follow two links
    // to reach the real file.
    fs::create_symlink("real/target.ini", folder_ / "middle.ini");
    fs::create_symlink(folder_ / "middle.ini", path_);

    EXPECT_EQ(errorOf(saveAllSettings(path_, kSettings)), std::nullopt);

    // Both links are still links, so the save wrote through them and did not put a plain file in
    // their place.
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_TRUE(fs::is_symlink(folder_ / "middle.ini"));
    EXPECT_EQ(fileBytes(folder_ / "real" / "target.ini"), kSettingsBytes);
    EXPECT_EQ(fs::directory_iterator(folder_ / "real")->path().filename(), "target.ini");
}

// The user may write the file, but not create one beside it: the save rewrites it in place.
TEST_F(SettingsFile, AWritableFileInAFolderThatIsNotIsRewrittenInPlace) {
    writeBytes(path_, "[mine]\r\ncolour=blue\r\n");
    // The file is writable by anyone, so the user the save runs as may still write it.
    fs::permissions(path_, fs::perms::all);
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    // Root may create files anywhere, so the save runs as a user without that right.
    const bool asRoot = geteuid() == 0;
    if (!asRoot) {
        // Without root, taking away the owner's write right on the folder is enough to stop files
        // being created in it.
        fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
    }
    const bool saved = plovik::testing::passesWithin(20, [this, asRoot] {
        // As root, the process switches to group and user 65534 before saving; if that switch
        // fails, the check fails.
        if (asRoot && (setgid(65534) != 0 || setuid(65534) != 0)) {
            return false;
        }
        return errorOf(saveAllSettings(path_, kSettings)) == std::nullopt;
    });
    // Gives the write right back so that `TearDown` can remove the folder.
    fs::permissions(folder_, fs::perms::owner_all);

    EXPECT_TRUE(saved);
    // The rewrite keeps the unknown section first and puts every known one after it.
    EXPECT_EQ(fileBytes(path_), "[mine]\r\ncolour=blue\r\n\r\n" + kSettingsBytes);
    EXPECT_EQ(folderNames(), std::vector<std::string>{"plovik.ini"});
}

TEST_F(SettingsFile, APlaceThatCannotBeWrittenFailsTheSave) {
    writeBytes(folder_ / "plain", "a file, not a folder");
    // The parent of this path is a plain file, so nothing can be created there.
    const std::string path = (folder_ / "plain" / "plovik.ini").string();

    const auto error = errorOf(saveAllSettings(path, kSettings));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "ファイル " + path + " を作成できません");
    EXPECT_EQ(fileBytes(folder_ / "plain"), "a file, not a folder");
    // Loading from that same path gives all the defaults rather than an error.
    expectMainSettings(loadMainSettings(path).value(), MainSettings());
}

// Writes may grow no file beyond `bytes` while it lives, as on a full disk.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Saves the current limits so that the destructor can restore them.
        getrlimit(RLIMIT_FSIZE, &saved_);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes; the hard limit stays as it was, so the destructor can raise
        // the soft limit again.
        const rlimit limited{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

  private:
    rlimit saved_{};
    void (*previousHandler_)(int);
};

// The message is shown to the user, so a Shift-JIS folder name in it is decoded.
TEST_F(SettingsFile, TheMessageShowsAShiftJisFolderNameDecoded) {
    writeBytes(folder_ / "\x89\xD4\x8E\x71", "a file, not a folder");  // 花子
    const auto error =
        errorOf(saveAllSettings((folder_ / "\x89\xD4\x8E\x71" / "plovik.ini").string(), kSettings));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "ファイル " + folder_.string() + "/花子/plovik.ini を作成できません");
}

TEST_F(SettingsFile, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    writeBytes(path_, "[window]\nHeight=1\n");

    std::optional<IoError> error;
    {
        // 16 bytes is fewer than `kSettingsBytes` holds, so writing the new content must fail. The
        // limit only stops growth, so the 18-byte old file is still readable afterwards.
        const FileSizeLimit limit(16);
        error = errorOf(saveAllSettings(path_, kSettings));
    }
    ASSERT_TRUE(error.has_value());
    // A failed write is reported with the same create message as a place that cannot be written.
    EXPECT_EQ(error->message, "ファイル " + path_ + " を作成できません");
    EXPECT_EQ(fileBytes(path_), "[window]\nHeight=1\n");
    EXPECT_EQ(folderNames(), std::vector<std::string>{"plovik.ini"});
}

// A save killed while it writes leaves the old file as it was, and nothing beside it.
TEST_F(SettingsFile, AKilledSaveLeavesNoTemporaryFile) {
    writeBytes(path_, "[window]\nHeight=1\n");
    AllSettings large = kSettings;
    // 1 MiB of path is far past the 4096-byte limit set in the child.
    large.playerPath.assign(1 << 20, 'x');

    const pid_t child = fork();
    if (child == 0) {
        // The write that grows the new file past 4 KiB kills the process, as kill -9 would.
        const rlimit noCore{0, 0};
        // A hard limit of 4096 as well, so the child cannot raise it again.
        const rlimit smallFiles{4096, 4096};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &smallFiles);
        // Default handling of SIGXFSZ, so the write that crosses the limit ends the child at once.
        std::signal(SIGXFSZ, SIG_DFL);
        static_cast<void>(saveAllSettings(path_, large));
        // Reached only if the save returns, which the status check below then reports as a
        // failure.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    // Confirms that the child really died from the signal rather than from the save failing
    // cleanly.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    EXPECT_EQ(fileBytes(path_), "[window]\nHeight=1\n");
    EXPECT_EQ(folderNames(), std::vector<std::string>{"plovik.ini"});
}

TEST_F(SettingsFile, TheSavedFileKeepsThePermissionsOfTheOldOne) {
    writeBytes(path_, "");
    // Owner read and write plus group read, so the check sees any change to the mode.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    EXPECT_EQ(errorOf(saveAllSettings(path_, kSettings)), std::nullopt);
    EXPECT_EQ(fs::status(path_).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SettingsFile, AReadOnlyFileIsNotReplaced) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write any file";
    }
    writeBytes(path_, "[window]\r\n");
    // The folder stays writable, so the save could put a new file in place; it must still fail
    // because the file itself is read-only.
    fs::permissions(path_, fs::perms::owner_read);

    const auto error = errorOf(saveAllSettings(path_, kSettings));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message, "ファイル " + path_ + " を作成できません");
    EXPECT_EQ(fileBytes(path_), "[window]\r\n");
}

}  // namespace
}  // namespace plovik
