/*
 * Builds data files deterministically from a seed: generateDataFile writes one header line per
 * field, then music lines until the size is passed, then cuts the text to exactly that size.
 * generateCorpusFile draws only the size from a second generator, leaving the content seeded by
 * the index itself.
 */
#include "bench/data_file_generator.h"

#include <array>
#include <string_view>

#include "bench/random.h"

namespace plovik::bench {
namespace {

using Spellings = std::array<std::string_view, 3>;

// Field words as they are written: case variants and the Japanese aliases (Shift-JIS).
constexpr std::array<Spellings, 7> kFieldWords = {{
    {"Title", "TITLE", "\x8b\xc8\x96\xbc"},                              // 曲名
    {"Composer", "composer", "\x8d\xec\x8b\xc8\x8e\xd2"},                // 作曲者
    {"Arranger", "ARRANGER", "\x95\xd2\x8b\xc8"},                        // 編曲
    {"TavodBy", "CodedBy", "\x83\x66\x81\x5b\x83\x5e\x90\xa7\x8d\xec"},  // データ制作
    {"Genre", "genre", "\x83\x57\x83\x83\x83\x93\x83\x8b"},              // ジャンル
    {"Comment", "COMMENT", "\x83\x52\x83\x81\x83\x93\x83\x67"},          // コメント
    {"DataDate", "datadate", "\x8a\xae\x90\xac\x93\xfa"},                // 完成日
}};

constexpr std::array<std::string_view, 16> kValueWords = {
    "Spring",
    "Winter",
    "March",
    "Sonata",
    "Yamada",
    "Hanako",
    "\x8f\x74",
    "\x93\x7e",
    "\x82\xcc",
    "\x89\xcc",
    "\x8e\x52\x93\x63",  // 春 冬 の 歌 山田
    "\x89\xd4\x8e\x71",
    "\x8d\x73\x90\x69\x8b\xc8",
    "\x91\x67\x8b\xc8",
    "Op.3",
    "2024/05/01",  // 花子 行進曲 組曲
};

constexpr std::string_view kNotes = "cdefgab<>r48";

void appendHeaders(Random& random, std::string& file) {
    for (const Spellings& spellings : kFieldWords) {
        // Checked on the first spelling, so the field keeps double quotes whichever spelling is
        // written.
        const bool dataDate = spellings[0] == "DataDate";
        const char quote = !dataDate && random.below(3) == 0 ? '\'' : '"';
        file += '*';
        file += random.pick(spellings);
        file += ' ';
        file += quote;
        file += random.pick(kValueWords);
        file += ' ';
        file += random.pick(kValueWords);
        file += quote;
        file += "\r\n";
    }
    file += "\r\n";
}

// A track line such as "#A o4 l8 cdef<g>ab"; about one line in forty carries a loop mark.
void appendMusicLine(Random& random, std::string& file) {
    file += "#";
    file += static_cast<char>('A' + random.below(8));
    file += " o4 l8 ";
    const std::size_t length = 40 + random.below(40);
    for (std::size_t i = 0; i < length; ++i) {
        // Each of the twelve characters is equally likely, so digits, octave marks and rests
        // appear among the notes.
        file += kNotes[random.below(kNotes.size())];
    }
    if (random.below(40) == 0) {
        file += " *1";
    }
    file += "\r\n";
}

}  // namespace

std::string generateDataFile(std::uint64_t seed, std::size_t size) {
    Random random(seed);
    std::string file;
    file.reserve(size + 128);
    appendHeaders(random, file);
    while (file.size() < size) {
        appendMusicLine(random, file);
    }
    // May cut the last line in the middle, or the headers when the size is smaller than they are.
    file.resize(size);
    return file;
}

std::string generateCorpusFile(std::size_t index) {
    // A separate generator so the size draw leaves the content's sequence alone; 2000 + 0..198000
    // gives 2000 to 200000 bytes.
    Random size(index ^ 0x5EED);
    return generateDataFile(index, 2000 + size.below(198001));
}

}  // namespace plovik::bench
