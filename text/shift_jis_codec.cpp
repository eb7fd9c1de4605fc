#include "text/shift_jis_codec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace plovik::sjis {
namespace {

// One conversion direction; iconv descriptors are not shareable across concurrent conversions,
// so each call opens its own.
class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        // iconv_open reports failure as (iconv_t)-1.
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
            throw std::runtime_error("iconv cannot convert between UTF-8 and CP932");
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false at the first input it cannot convert, with
    // `input` left at that place.
    bool convert(std::string_view& input, std::string& output) {
        char buffer[256];
        auto* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        bool ok = true;
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t done = iconv(handle_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, static_cast<std::size_t>(out - buffer));
            if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
                ok = false;
                break;
            }
        }
        input = input.substr(input.size() - inLeft);
        return ok;
    }

  private:
    iconv_t handle_;
};

}  // namespace

std::optional<std::string> fromUtf8(std::string_view utf8) {
    Converter converter("CP932", "UTF-8");
    std::string result;
    if (!converter.convert(utf8, result)) {
        return std::nullopt;
    }
    return result;
}

std::string toUtf8(std::string_view shiftJis) {
    Converter converter("UTF-8", "CP932");
    std::string result;
    while (!converter.convert(shiftJis, result)) {
        result += "\xEF\xBF\xBD";
        shiftJis.remove_prefix(1);
    }
    return result;
}

}  // namespace plovik::sjis
