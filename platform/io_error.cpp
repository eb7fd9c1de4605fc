/*
 * Turns system error numbers and caught exceptions into the IoError the user is shown. A few
 * common numbers map to fixed codes and messages. Any other number keeps itself as the code, with
 * a generic message that quotes it. ioErrorOf chains errorNumberOf into ioErrorFromErrno.
 */
#include "platform/io_error.h"

#include <cerrno>
#include <new>
#include <system_error>

namespace plovik {
namespace {

IoError known(int code, const char* message) {
    return IoError{code, message};
}

// The code and the message the window shows.
IoError shownError(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return known(2, "ファイルが見つかりません");
        case EINVAL:
        case ENAMETOOLONG:
        case ENOTDIR:
        case EILSEQ:
            return known(3, "不正なファイル名です");
        case EMFILE:
        case ENFILE:
            return known(4, "オープンしたファイルが多すぎます");
        case EACCES:
        case EPERM:
            return known(5, "ファイルへのアクセスが拒否されました");
        case ENOSPC:
        case EDQUOT:
            return known(101, "ディスクがいっぱいです");
        default:
            return IoError{errorNumber, "I/O エラー (" + std::to_string(errorNumber) + ")"};
    }
}

}  // namespace

IoError ioErrorFromErrno(int errorNumber) {
    IoError error = shownError(errorNumber);
    // known leaves errorNumber at 0, so it is set here: EACCES gives code 5, and errorNumber keeps
    // EACCES itself.
    error.errorNumber = errorNumber;
    return error;
}

int errorNumberOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    } catch (const std::system_error& error) {
        return error.code().value();
    } catch (...) {
        return EIO;
    }
}

IoError ioErrorOf(const std::exception_ptr& failure) {
    return ioErrorFromErrno(errorNumberOf(failure));
}

std::string shownMessage(std::string_view message) {
    std::string text(message);
    // Multi-byte UTF-8 ends in a byte above 0x7F, so only a final ASCII character can stop it.
    if (text.empty() || static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

}  // namespace plovik
