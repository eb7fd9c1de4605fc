#pragma once

#include <cstddef>
#include <string>

namespace plovik::bench {

// File number `index` of a collection shaped like the ones people keep: small files (median
// about 11 KB, most between 3 and 40 KB), each with 5 to 15 header lines in English and Japanese
// spellings, a few text lines, then music data in which about one line in twelve starts with a
// star mark. The same index always gives the same bytes.
std::string generateCollectionFile(std::size_t index);

// The file's name: "tuneNNNNNN.tav", one in six ".txt", one in a hundred with an extension that
// is no data file's.
std::string collectionFileName(std::size_t index);

}  // namespace plovik::bench
