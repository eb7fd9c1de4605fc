#pragma once

#include <array>
#include <string_view>

#include "search/request/header_field.h"

namespace plovik {

// A header word and the field it names. ASCII words are lower case, since the scanner folds the
// word's letters before comparing; Japanese words are their CP932 bytes, compared as they stand.
struct FieldAlias {
    std::string_view bytes;
    HeaderField field;
};

// Every word the scanner recognises, in the order it compares them: field by field (not in the
// order of `HeaderField`), and within a field in the order given. The order decides which reader
// runs first when a value happens to spell another word.
inline constexpr std::array<FieldAlias, 56> kFieldAliases = {{
    {"title", HeaderField::Title},
    {"\x8B\xC8\x96\xBC" /* 曲名 */, HeaderField::Title},
    {"\x83\x5E\x83\x43\x83\x67\x83\x8B" /* タイトル */, HeaderField::Title},
    {"tavodby", HeaderField::TavodBy},
    {"codedby", HeaderField::TavodBy},
    {"\x90\xA7\x8D\xEC" /* 制作 */, HeaderField::TavodBy},
    {"\x83\x66\x81\x5B\x83\x5E\x90\xA7\x8D\xEC" /* データ制作 */, HeaderField::TavodBy},
    {"composer", HeaderField::Composer},
    {"\x8D\xEC\x8B\xC8" /* 作曲 */, HeaderField::Composer},
    {"\x8D\xEC\x8B\xC8\x8E\xD2" /* 作曲者 */, HeaderField::Composer},
    {"composedyear", HeaderField::ComposedYear},
    {"\x8D\xEC\x8B\xC8\x94\x4E" /* 作曲年 */, HeaderField::ComposedYear},
    {"originalyear", HeaderField::ComposedYear},
    {"arranger", HeaderField::Arranger},
    {"\x95\xD2\x8B\xC8" /* 編曲 */, HeaderField::Arranger},
    {"\x95\xD2\x8B\xC8\x8E\xD2" /* 編曲者 */, HeaderField::Arranger},
    {"lyricist", HeaderField::Lyricist},
    {"\x8D\xEC\x8E\x8C" /* 作詞 */, HeaderField::Lyricist},
    {"\x8D\xEC\x8E\x8C\x8E\xD2" /* 作詞者 */, HeaderField::Lyricist},
    {"datadate", HeaderField::DataDate},
    {"\x8A\xAE\x90\xAC\x93\xFA" /* 完成日 */, HeaderField::DataDate},
    {"\x83\x66\x81\x5B\x83\x5E\x8A\xAE\x90\xAC\x93\xFA" /* データ完成日 */, HeaderField::DataDate},
    {"artist", HeaderField::Artist},
    {"\x83\x41\x81\x5B\x83\x65\x83\x42\x83\x58\x83\x67" /* アーティスト */, HeaderField::Artist},
    {"\x83\x49\x83\x8A\x83\x57\x83\x69\x83\x8B\x89\x89\x91\x74\x8E\xD2" /* オリジナル演奏者 */,
     HeaderField::Artist},
    {"originalplayer", HeaderField::Artist},
    {"genre", HeaderField::Genre},
    {"\x8E\xED\x95\xCA" /* 種別 */, HeaderField::Genre},
    {"\x83\x57\x83\x83\x83\x93\x83\x8B" /* ジャンル */, HeaderField::Genre},
    {"homepage", HeaderField::HomePage},
    {"hp", HeaderField::HomePage},
    {"\x83\x7A\x81\x5B\x83\x80\x83\x79\x81\x5B\x83\x57" /* ホームページ */, HeaderField::HomePage},
    {"e-mail", HeaderField::EMail},
    {"mail", HeaderField::EMail},
    {"\x83\x81\x81\x5B\x83\x8B\x83\x41\x83\x68\x83\x8C\x83\x58" /* メールアドレス */,
     HeaderField::EMail},
    {"tavoversion", HeaderField::TavoVersion},
    {"tavover", HeaderField::TavoVersion},
    {"\x82\x73\x82\x81\x82\x96\x82\x8F\x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93" /* Ｔａｖｏバージョン
                                                                                 */
     ,
     HeaderField::TavoVersion},
    {"\x82\x73\x82\x60\x82\x75\x82\x6E\x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93" /* ＴＡＶＯバージョン
                                                                                 */
     ,
     HeaderField::TavoVersion},
    {"\x82\x94\x82\x81\x82\x96\x82\x8F\x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93" /* ｔａｖｏバージョン
                                                                                 */
     ,
     HeaderField::TavoVersion},
    {"dataversion", HeaderField::DataVersion},
    {"\x83\x66\x81\x5B\x83\x5E\x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93" /* データバージョン */,
     HeaderField::DataVersion},
    {"dataver", HeaderField::DataVersion},
    {"comment", HeaderField::Comment},
    {"\x95\xE2\x91\xAB" /* 補足 */, HeaderField::Comment},
    {"\x83\x52\x83\x81\x83\x93\x83\x67" /* コメント */, HeaderField::Comment},
    {"mididevice", HeaderField::MidiDevice},
    {"soundgenerator", HeaderField::MidiDevice},
    {"\x89\xB9\x8C\xB9" /* 音源 */, HeaderField::MidiDevice},
    {"\x8E\x67\x97\x70\x89\xB9\x8C\xB9" /* 使用音源 */, HeaderField::MidiDevice},
    {"impression", HeaderField::Impression},
    {"\x8B\xC8\x91\x7A" /* 曲想 */, HeaderField::Impression},
    {"head", HeaderField::TextBlocks},
    {"text", HeaderField::TextBlocks},
    {"stop", HeaderField::TextBlocks},
    {"mark", HeaderField::TextBlocks},
}};

}  // namespace plovik
