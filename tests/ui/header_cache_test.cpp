// The header cache commands of the settings menu: the switch kept in the settings file, the runs
// that keep what they read, and the clear.

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QTest>
#include <filesystem>

#include "platform/file_identity.h"
#include "platform/open_folder.h"
#include "search/library/kept_entry_trust.h"
#include "ui_fixture.h"

using plovik::test::texts;
using plovik::test::toolTipOf;
using plovik::test::UiFixture;
using plovik::test::WindowsPage;
using namespace Qt::Literals::StringLiterals;

namespace {

// The opens of one file, as the system tells them, from the watch's start: as root, no mode
// keeps a reader out, so only the system can tell that a file was not read.
class FileOpens {
  public:
    explicit FileOpens(const std::string& path)
        : watch_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(watch_, path.c_str(), IN_OPEN);
    }
    ~FileOpens() { ::close(watch_); }
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    // A watch on one file gives events without names: each takes the size of one.
    std::size_t count() {
        alignas(inotify_event) char events[4096];
        for (ssize_t got = 0; (got = ::read(watch_, events, sizeof(events))) > 0;) {
            count_ += static_cast<std::size_t>(got) / sizeof(inotify_event);
        }
        return count_;
    }

  private:
    int watch_;
    std::size_t count_ = 0;
};

}  // namespace

class HeaderCacheTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init();
    void cleanup() { fixture_.reset(); }

    void turnedOffNoRunKeepsWhatItReadAndTheSwitchSurvivesARestart();
    void keptValuesGiveTheResultsOfReadingEveryFile();
    void theClearEmptiesTheLibrary();
    void aToolTipTakesKeptValuesWithoutOpeningTheFile();

  private:
    WindowsPage page() { return fixture_->page(); }

    // The library's files, its tag and the user's own files left out.
    std::vector<std::string> libraryFiles() const {
        std::vector<std::string> names;
        std::error_code missing;
        for (const auto& entry :
             std::filesystem::directory_iterator(fixture_->path("cache/Plovik"), missing)) {
            if (entry.path().filename().string().ends_with(".lib")) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }
    QStringList search(const QString& key) {
        if (!page().search(key)) {
            return {u"the run did not end"_s};
        }
        return texts(page().listBox1());
    }
    // A run writes its library after the window has shown its end.
    void searchAndKeep(const QString& key) {
        search(key);
        QVERIFY(QTest::qWaitFor([this] { return !libraryFiles().empty(); }));
    }

    std::unique_ptr<UiFixture> fixture_;
};

// A file is kept only once a later change would give it other times: the last one written here
// waits until then.
void HeaderCacheTest::init() {
    fixture_ = std::make_unique<UiFixture>();
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(fixture_->path("cache")));
    fixture_->makeFolder("data");
    if (!plovik::trustedFolderIdentity(plovik::OpenFolder(fixture_->path("data")))) {
        QSKIP("the test's folder is on a file system whose files are read every time");
    }
    fixture_->writeFile("data/a.tav", "*Title \"apple\"\r\n*Genre \"pops\"\r\n");
    fixture_->writeFile("data/b.tav", "*Title \"grape\"\r\n*Comment \"apple pie\"\r\n");
    fixture_->writeFile("data/c.txt", "*Title \"melon\"\r\n");
    QVERIFY(QTest::qWaitFor([this] {
        struct stat status {};
        return ::stat(fixture_->path("data/c.txt").c_str(), &status) == 0 &&
               plovik::laterChangesShow(plovik::identityOf(status), plovik::realTimeNs());
    }));
    QVERIFY(fixture_->restartIn("data", ""));
}

// The restart gives a run that wrongly kept its values the time to write them.
void HeaderCacheTest::turnedOffNoRunKeepsWhatItReadAndTheSwitchSurvivesARestart() {
    QVERIFY(page().menuEntry("N6").isCheckable());
    QVERIFY(page().menuEntry("N6").isChecked());
    page().menuEntry("N6").trigger();
    QCOMPARE(search(u"apple"_s), (QStringList{u"a.tav"_s, u"b.tav"_s}));
    QVERIFY(page().form1().close());
    QVERIFY(fixture_->readSettings().find("[search]\r\nAsYouType=0\r\nHeaderCache=0\r\n") !=
            std::string::npos);

    QVERIFY(fixture_->restartIn(
        "data", fixture_->readSettings().substr(fixture_->readSettings().find("[search]"))));
    QVERIFY(!page().menuEntry("N6").isChecked());
    QCOMPARE(search(u"apple"_s), (QStringList{u"a.tav"_s, u"b.tav"_s}));
    QCOMPARE(libraryFiles(), std::vector<std::string>());

    page().menuEntry("N6").trigger();
    searchAndKeep(u"apple"_s);
    QVERIFY(page().form1().close());
    QVERIFY(fixture_->readSettings().find("HeaderCache=1") != std::string::npos);
}

// Each search after the first judges the unchanged files by the values kept, whatever its key.
void HeaderCacheTest::keptValuesGiveTheResultsOfReadingEveryFile() {
    searchAndKeep(u"apple"_s);
    QCOMPARE(search(u"apple"_s), (QStringList{u"a.tav"_s, u"b.tav"_s}));
    QCOMPARE(search(u"pie"_s), QStringList{u"b.tav"_s});
    QCOMPARE(search(u"melon"_s), QStringList{u"c.txt"_s});
    QCOMPARE(search(u"pops"_s), QStringList{u"a.tav"_s});
}

// Only the library's own files go: a file the user put in its folder stays, and so does the tag
// that tells backup programs to pass the folder over.
void HeaderCacheTest::theClearEmptiesTheLibrary() {
    searchAndKeep(u"apple"_s);
    fixture_->writeFile("cache/Plovik/notes.txt", "mine");
    page().menuEntry("N7").trigger();
    QVERIFY(QTest::qWaitFor([this] { return libraryFiles().empty(); }));
    QVERIFY(std::filesystem::exists(fixture_->path("cache/Plovik/notes.txt")));
    QVERIFY(std::filesystem::exists(fixture_->path("cache/Plovik/CACHEDIR.TAG")));
    QCOMPARE(search(u"grape"_s), QStringList{u"b.tav"_s});
}

// Once the file changes, its tooltip reads it again.
void HeaderCacheTest::aToolTipTakesKeptValuesWithoutOpeningTheFile() {
    searchAndKeep(u"apple"_s);
    QListWidget& results = page().listBox1();
    QCOMPARE(texts(results), (QStringList{u"a.tav"_s, u"b.tav"_s}));
    FileOpens opens(fixture_->path("data/b.tav"));
    const QString kept = toolTipOf(results, 1);
    QVERIFY2(kept.contains(u"Title: grape<br><b>Comment: apple pie</b>"_s), qPrintable(kept));
    QCOMPARE(opens.count(), std::size_t{0});

    fixture_->writeFile("data/b.tav", "*Title \"grape\"\r\n*Comment \"apple tart\"\r\n");
    FileOpens reads(fixture_->path("data/b.tav"));
    const QString read = toolTipOf(results, 1);
    QVERIFY2(read.contains(u"<b>Comment: apple tart</b>"_s), qPrintable(read));
    QVERIFY(reads.count() > 0);
}

QTEST_MAIN(HeaderCacheTest)
#include "header_cache_test.moc"
