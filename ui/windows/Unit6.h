#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "search/request/header_field.h"
#include "ui/window_search/search_fields_choice.h"

namespace plovik {

// The search options window: one check box per header field, all checked at start-up. The main
// window's search keeps the ticked fields as they change, and a run takes them at each file's
// turn. Never saved.
class TForm6 : public QWidget, public SearchFieldsChoice {
    Q_OBJECT

  public:
    TForm6();

    FieldSet enabledFields() const override { return enabled_; }
    QMetaObject::Connection onFieldsChanged(QObject& context,
                                            std::function<void()> changed) const override;

    void Button1Click();

  Q_SIGNALS:
    // A box was ticked or cleared: a run in progress takes the new fields from its next file.
    void enabledFieldsChanged();

  private:
    // CheckBox1 to CheckBox17, in the order of the header fields.
    std::array<QCheckBox*, kHeaderFieldCount> checkBoxes_{};
    // Kept as the boxes are ticked.
    FieldSet enabled_;
    QPushButton* Button1;
};

}  // namespace plovik
