#pragma once

#include <array>
#include <bitset>
#include <string_view>

namespace plovik {

// A start-up switch of the player: shown as a check box of the player options window, stored
// under its key in the settings file, and passed to the player as its switch.
struct PlayerOption {
    std::string_view caption;      // UTF-8
    std::string_view settingsKey;  // key in the "TavoOp" section
    std::string_view switchText;   // appended to the parameter string when checked
};

inline constexpr std::size_t kPlayerOptionCount = 9;

// One bit per option, indexed by its position in `kPlayerOptions`.
using PlayerOptionSet = std::bitset<kPlayerOptionCount>;

// In the order of the check boxes, of the settings keys and of the switches on the command line.
inline constexpr std::array<PlayerOption, kPlayerOptionCount> kPlayerOptions = {{
    {"最小化されたウィンドウで起動します", "i", " *i"},
    {"Tavoの多重起動を抑止します", "x", " *x"},
    {"起動直後に演奏を開始します", "p", " *p"},
    {"演奏が終了するとTavo自体が終了します", "e", " *e"},
    {"起動時に「メンバ色一覧」を表示します", "m", " *m"},
    {"起動時に「フィンガー拍数」を表示します", "f", " *f"},
    {"起動時に「譜面モニタ」を表示します", "s", " *s"},
    {"初期起動時の“譜めくりモード”を自動[A]にします", "a", " *a"},
    {"MIDIファイルを出力し演奏せずに終了します", "o", " *o"},
}};

}  // namespace plovik
