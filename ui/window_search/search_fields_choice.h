#pragma once

#include <QMetaObject>
#include <functional>

#include "search/request/header_field.h"

class QObject;

namespace plovik {

// Where the main window's search takes the header fields it searches (the search options
// window): those chosen now, and word of each change, which a run in progress takes from its next
// file.
class SearchFieldsChoice {
  public:
    virtual FieldSet enabledFields() const = 0;
    // Calls `changed` on the window's thread after each change, until `context` has gone or the
    // connection given is cut.
    virtual QMetaObject::Connection onFieldsChanged(QObject& context,
                                                    std::function<void()> changed) const = 0;

  protected:
    ~SearchFieldsChoice() = default;
};

}  // namespace plovik
