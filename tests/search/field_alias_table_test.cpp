/*
 * Checks kFieldAliases, the table of header words as CP932 bytes, entry by entry against a
 * readable UTF-8 list converted with sjis::fromUtf8. Both position and field must match, so the
 * table's order is part of what is tested. It also checks the two per-field flags across every
 * HeaderField.
 */
#include "search/request/field_alias_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/shift_jis_codec.h"

namespace plovik {
namespace {

// The words as a person reads them; the bytes of the table must be their CP932 encoding.
const std::vector<std::pair<const char*, HeaderField>> kWords = {
    {"title", HeaderField::Title},
    {"曲名", HeaderField::Title},
    {"タイトル", HeaderField::Title},
    {"tavodby", HeaderField::TavodBy},
    {"codedby", HeaderField::TavodBy},
    {"制作", HeaderField::TavodBy},
    {"データ制作", HeaderField::TavodBy},
    {"composer", HeaderField::Composer},
    {"作曲", HeaderField::Composer},
    {"作曲者", HeaderField::Composer},
    {"composedyear", HeaderField::ComposedYear},
    {"作曲年", HeaderField::ComposedYear},
    {"originalyear", HeaderField::ComposedYear},
    {"arranger", HeaderField::Arranger},
    {"編曲", HeaderField::Arranger},
    {"編曲者", HeaderField::Arranger},
    {"lyricist", HeaderField::Lyricist},
    {"作詞", HeaderField::Lyricist},
    {"作詞者", HeaderField::Lyricist},
    {"datadate", HeaderField::DataDate},
    {"完成日", HeaderField::DataDate},
    {"データ完成日", HeaderField::DataDate},
    {"artist", HeaderField::Artist},
    {"アーティスト", HeaderField::Artist},
    {"オリジナル演奏者", HeaderField::Artist},
    {"originalplayer", HeaderField::Artist},
    {"genre", HeaderField::Genre},
    {"種別", HeaderField::Genre},
    {"ジャンル", HeaderField::Genre},
    {"homepage", HeaderField::HomePage},
    {"hp", HeaderField::HomePage},
    {"ホームページ", HeaderField::HomePage},
    {"e-mail", HeaderField::EMail},
    {"mail", HeaderField::EMail},
    {"メールアドレス", HeaderField::EMail},
    {"tavoversion", HeaderField::TavoVersion},
    {"tavover", HeaderField::TavoVersion},
    {"Ｔａｖｏバージョン", HeaderField::TavoVersion},
    {"ＴＡＶＯバージョン", HeaderField::TavoVersion},
    {"ｔａｖｏバージョン", HeaderField::TavoVersion},
    {"dataversion", HeaderField::DataVersion},
    {"データバージョン", HeaderField::DataVersion},
    {"dataver", HeaderField::DataVersion},
    {"comment", HeaderField::Comment},
    {"補足", HeaderField::Comment},
    {"コメント", HeaderField::Comment},
    {"mididevice", HeaderField::MidiDevice},
    {"soundgenerator", HeaderField::MidiDevice},
    {"音源", HeaderField::MidiDevice},
    {"使用音源", HeaderField::MidiDevice},
    {"impression", HeaderField::Impression},
    {"曲想", HeaderField::Impression},
    {"head", HeaderField::TextBlocks},
    {"text", HeaderField::TextBlocks},
    {"stop", HeaderField::TextBlocks},
    {"mark", HeaderField::TextBlocks},
};

TEST(FieldAliasTable, HoldsEveryWordInComparisonOrderAsItsShiftJisBytes) {
    // The sizes must agree before the loop, since it indexes both lists by the same i.
    ASSERT_EQ(kFieldAliases.size(), kWords.size());
    for (std::size_t i = 0; i < kWords.size(); ++i) {
        const auto [word, field] = kWords[i];
        // value() throws, failing the test, if a word has no CP932 form; the index and the
        // readable word go into the message.
        EXPECT_EQ(kFieldAliases[i].bytes, sjis::fromUtf8(word).value()) << i << ": " << word;
        EXPECT_EQ(kFieldAliases[i].field, field) << i << ": " << word;
    }
}

TEST(FieldAliasTable, OnlyDataDateRefusesSingleQuotesAndOnlyTextBlocksAreReadEachTime) {
    // Casting every index below kHeaderFieldCount reaches each field only while the enum's values
    // run from zero without gaps.
    for (std::size_t i = 0; i < kHeaderFieldCount; ++i) {
        const auto field = static_cast<HeaderField>(i);
        // For example, Title gives true and DataDate gives false.
        EXPECT_EQ(acceptsSingleQuote(field), field != HeaderField::DataDate) << fieldCaption(field);
        // TextBlocks is the one field that head, text, stop and mark all feed, and the only one
        // expected to give false here.
        EXPECT_EQ(readOnce(field), field != HeaderField::TextBlocks) << fieldCaption(field);
    }
}

}  // namespace
}  // namespace plovik
