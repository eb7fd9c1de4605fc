/*
 * Tries names made of the prefix and six characters drawn from 62 letters and digits, giving up
 * after 100 that were refused as existing. Each thread seeds its own generator once from
 * random_device, so threads share no generator state.
 */
#include "platform/unique_name.h"

#include <cerrno>
#include <random>

namespace plovik {
namespace {

constexpr int kMaxAttempts = 100;

std::string sixLettersOrDigits() {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device()()};
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string letters(6, ' ');
    for (char& letter : letters) {
        letter = kAlphabet[pick(random)];
    }
    return letters;
}

}  // namespace

Result<std::string, int> takeUniqueName(std::string_view prefix,
                                        const std::function<bool(const std::string& name)>& take) {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        std::string name = std::string(prefix) + sixLettersOrDigits();
        if (take(name)) {
            return name;
        }
        // errno is read right after take fails; any error but EEXIST ends the tries at once.
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

}  // namespace plovik
