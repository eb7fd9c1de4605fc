#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "search/request/header_field.h"

namespace plovik::fuzz {

// What the scanner's fuzz targets read from an input: three bytes of enabled fields, one byte
// whose low four bits give the key's length, the key, then the file. The targets share one form,
// so that a seed of one is a seed of the other.
struct ScannerInput {
    FieldSet enabled;
    std::string key;
    std::string file;
    char lengthByte;  // also tells the file judge where to cut the file into files
};

inline std::optional<ScannerInput> decodeScannerInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const char*>(data);
    const std::size_t keyLength = std::min<std::size_t>(data[3] % 16, size - 4);
    return ScannerInput{
        .enabled = FieldSet(static_cast<unsigned long>(data[0] | data[1] << 8 | data[2] << 16)),
        .key = std::string(bytes + 4, keyLength),
        .file = std::string(bytes + 4 + keyLength, size - 4 - keyLength),
        .lengthByte = bytes[3],
    };
}

}  // namespace plovik::fuzz
