/*
 * Builds collection files from an index alone: generateCollectionFile seeds one Random from the
 * index, draws a target size through normalDeviate and drawSize, writes the header block, then
 * adds music lines until that size is passed. Every draw comes from that one generator in a fixed
 * order, so adding, removing or reordering any draw changes every later byte.
 */
#include "bench/collection_file_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "bench/random.h"

namespace plovik::bench {
namespace {

// Header words as people write them: English (capitalised, or in lower case about one time in
// five) and Japanese (Shift-JIS).
struct FieldWord {
    // Written as is or lower-cased; where both spellings match, as for E-Mail, either branch
    // writes the same bytes.
    std::string_view english;
    std::string_view japanese;
};

constexpr std::array<FieldWord, 14> kFieldWords = {{
    {"Title", "\x8B\xC8\x96\xBC"},                                     // 曲名
    {"Composer", "\x8D\xEC\x8B\xC8"},                                  // 作曲
    {"Arranger", "\x95\xD2\x8B\xC8"},                                  // 編曲
    {"Lyricist", "\x8D\xEC\x8E\x8C"},                                  // 作詞
    {"TavodBy", "\x83\x66\x81\x5B\x83\x5E\x90\xA7\x8D\xEC"},           // データ制作
    {"DataDate", "\x8A\xAE\x90\xAC\x93\xFA"},                          // 完成日
    {"Artist", "\x83\x41\x81\x5B\x83\x65\x83\x42\x83\x58\x83\x67"},    // アーティスト
    {"Genre", "\x83\x57\x83\x83\x83\x93\x83\x8B"},                     // ジャンル
    {"Comment", "\x83\x52\x83\x81\x83\x93\x83\x67"},                   // コメント
    {"MidiDevice", "\x8E\x67\x97\x70\x89\xB9\x8C\xB9"},                // 使用音源
    {"HomePage", "\x83\x7A\x81\x5B\x83\x80\x83\x79\x81\x5B\x83\x57"},  // ホームページ
    {"E-Mail", "E-Mail"},
    {"TavoVersion", "TavoVer"},
    {"Impression", "\x8B\xC8\x91\x7A"},  // 曲想
}};

constexpr std::array<std::string_view, 24> kValueWords = {
    "\x8F\x74\x82\xCC\x89\xCC",                      // 春の歌
    "\x89\xC4\x8D\xD5\x82\xE8",                      // 夏祭り
    "\x8C\xF0\x8B\xBF\x8B\xC8\x91\xE6\x35\x94\xD4",  // 交響曲第5番
    "\x8E\x52\x93\x63\x89\xD4\x8E\x71",              // 山田花子
    "\x97\xE9\x96\xD8\x88\xEA\x98\x59",              // 鈴木一郎
    "\x8D\xB2\x93\xA1",                              // 佐藤
    "\x83\x51\x81\x5B\x83\x80\x89\xB9\x8A\x79",      // ゲーム音楽
    "\x83\x7C\x83\x62\x83\x76\x83\x58",              // ポップス
    "\x83\x4E\x83\x89\x83\x56\x83\x62\x83\x4E",      // クラシック
    "\x8D\x73\x90\x69\x8B\xC8",                      // 行進曲
    "\x90\xE1\x82\xCC\x8D\x7E\x82\xE9\x8A\x58",      // 雪の降る街
    "\x96\xE9\x96\xBE\x82\xAF",                      // 夜明け
    "\x97\xB7\x97\xA7\x82\xBF",                      // 旅立ち
    "\x8E\xE5\x91\xE8\x89\xCC",                      // 主題歌
    "Yamada Hanako",
    "J. S. Bach",
    "Suzuki",
    "Winter Song",
    "Opening Theme",
    "GS",
    "SC-88Pro",
    "1998/04/01",
    "2003.12.24",
    "Ver 1.02",
};

constexpr std::array<std::string_view, 6> kStarMarks = {"*1", "*A", "*part2", "*2", "*B", "*mark"};

// A normal deviate from twelve uniform ones: no library distribution, so every platform draws
// the same sizes.
double normalDeviate(Random& random) {
    double sum = 0;
    for (int i = 0; i < 12; ++i) {
        sum += static_cast<double>(random.below(1 << 20)) / (1 << 20);
    }
    // Each uniform lies in [0, 1) with variance 1/12, so twelve sum to mean 6 and variance 1;
    // subtracting 6 gives a near-standard normal, never beyond ±6.
    return sum - 6;
}

std::size_t drawSize(Random& random) {
    // Log-normal with median 11000: a deviate of 0 gives 11000 bytes, +1 about 24480, -1 about
    // 4943; the clamp bounds the tails to 600–400000.
    const double size = 11000 * std::exp(0.8 * normalDeviate(random));
    return static_cast<std::size_t>(std::clamp(size, 600.0, 400000.0));
}

void appendValue(Random& random, std::string& file, std::size_t words) {
    for (std::size_t i = 0; i < words; ++i) {
        // Single spaces between words, none at either end.
        if (i > 0) {
            file += ' ';
        }
        file += random.pick(kValueWords);
    }
}

void appendWord(Random& random, std::string& file, const FieldWord& word) {
    // One word in three is Japanese; one English word in five is lower-cased, about 2 in 15
    // overall, and only A to Z change.
    if (random.below(3) == 0) {
        file += word.japanese;
        return;
    }
    const bool lower = random.below(5) == 0;
    for (const char c : word.english) {
        file += lower && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

// `*Title "..."` or `*Composer '...'`; dates only in double quotes, as their field wants.
void appendHeaders(Random& random, std::string& file) {
    // 5 to 15 lines; the first three always use the table's first three fields in order, and later
    // ones may repeat any field.
    const std::size_t count = 5 + random.below(11);
    for (std::size_t i = 0; i < count; ++i) {
        const FieldWord& word = i < 3 ? kFieldWords[i] : random.pick(kFieldWords);
        // Tested on the FieldWord, not the written spelling, so a DataDate header keeps double
        // quotes even in Japanese.
        const char quote = word.english != "DataDate" && random.below(4) == 0 ? '\'' : '"';
        file += '*';
        appendWord(random, file, word);
        file += random.below(2) == 0 ? " " : "\t";
        file += quote;
        appendValue(random, file, 1 + random.below(3));
        file += quote;
        file += "\r\n";
    }
    // Zero to three text lines, then a blank line ending the header block.
    for (std::size_t i = random.below(4); i > 0; --i) {
        file += "*text \"";
        appendValue(random, file, 2 + random.below(6));
        file += "\"\r\n";
    }
    file += "\r\n";
}

// A track line such as "A o4 v12 l8 cde[ceg]f>g<ab", now and then after a star mark.
void appendMusicLine(Random& random, std::string& file) {
    if (random.below(12) == 0) {
        const std::string_view mark = random.pick(kStarMarks);
        file += mark;
        file += mark == "*mark" ? " \"B\"\r\n" : "\r\n";
    }
    file += static_cast<char>('A' + random.below(10));
    file += " o";
    file += static_cast<char>('2' + random.below(5));
    file += " v";
    file += std::to_string(8 + random.below(8));
    file += " l8 ";
    const std::size_t length = 30 + random.below(50);
    for (std::size_t i = 0; i < length; ++i) {
        // Of 16 outcomes, one each gives an octave shift, a chord or a digit 1–8; the other 13 a
        // note or rest.
        switch (random.below(16)) {
            case 0:
                file += random.below(2) == 0 ? '<' : '>';
                break;
            case 1:
                file += "[ceg]";
                break;
            case 2:
                file += static_cast<char>('1' + random.below(8));
                break;
            default:
                file += "cdefgabr"[random.below(8)];
        }
    }
    file += "\r\n";
}

}  // namespace

std::string generateCollectionFile(std::size_t index) {
    // 0x9E37 is odd, so distinct indices give distinct seeds; index 0 seeds 11.
    Random random(index * 0x9E37 + 11);
    const std::size_t size = drawSize(random);
    std::string file;
    // The loop stops only after the size is passed, so a file overshoots by up to one music line
    // and is never cut back; headers that already reach the size get no music.
    file.reserve(size + 256);
    appendHeaders(random, file);
    while (file.size() < size) {
        appendMusicLine(random, file);
    }
    return file;
}

std::string collectionFileName(std::size_t index) {
    // The 37 test comes first: index 137 gives .mid although 137 % 6 is 5; index 5 gives
    // tune000005.txt.
    const char* extension = index % 100 == 37 ? "mid" : index % 6 == 5 ? "txt" : "tav";
    char name[32];
    std::snprintf(name, sizeof name, "tune%06zu.%s", index, extension);
    return name;
}

}  // namespace plovik::bench
