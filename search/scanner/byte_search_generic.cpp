/*
 * Without processor-specific code, findEitherByte always takes the two library passes.
 */
#include "search/scanner/byte_search.h"

namespace plovik {

const char* findEitherByte(const char* from, const char* to, char a, char b) {
    return findEitherByteInTwoPasses(from, to, a, b);
}

}  // namespace plovik
