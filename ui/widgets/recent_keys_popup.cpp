#include "ui/widgets/recent_keys_popup.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "settings/recent_keys.h"
#include "text/shift_jis_codec.h"

namespace plovik {

// The list is filtered here, letters folded as the scanner folds them; the completer only shows
// it. It is no completer of the box's own, which would fill the box as the list is walked.
RecentKeysPopup::RecentKeysPopup(QLineEdit& box, const RecentKeys& keys,
                                 std::function<void()> chosen)
    : box_(box), keys_(keys) {
    completer_.setModel(&model_);
    completer_.setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_.setWidget(&box_);
    completer_.popup()->setObjectName(QStringLiteral("RecentKeys"));
    completer_.popup()->setFont(box_.font());  // a window of its own, it takes no font from the box
    connect(&completer_, qOverload<const QString&>(&QCompleter::activated), this,
            [this, chosen = std::move(chosen)](const QString& key) {
                box_.setText(key);
                chosen();
            });
}

void RecentKeysPopup::open() {
    if (fill()) {
        completer_.complete();
    }
}

void RecentKeysPopup::follow() {
    if (!isOpen()) {
        return;
    }
    if (fill()) {
        completer_.complete();
    } else {
        close();
    }
}

void RecentKeysPopup::close() {
    completer_.popup()->hide();
}

bool RecentKeysPopup::isOpen() const {
    return completer_.popup()->isVisible();
}

// The box holds only what Shift-JIS can write, or fits no key.
bool RecentKeysPopup::fill() {
    const std::optional<std::string> typed = sjis::fromUtf8(box_.text().toStdString());
    QStringList shown;
    if (typed) {
        for (const std::string& key : keys_.startingWith(*typed)) {
            shown.push_back(QString::fromStdString(sjis::toUtf8(key)));
        }
    }
    model_.setStringList(shown);
    return !shown.isEmpty();
}

}  // namespace plovik
