#pragma once

#include <QString>

#include "search/fields/header_field_listing.h"

namespace plovik {

// A tooltip (rich text) of a file's header fields: one line per field read, its name and its
// value, the line that decided the match in bold; then why the file could not be read, if so.
QString headerToolTipText(const HeaderFieldListing& listing);

}  // namespace plovik
