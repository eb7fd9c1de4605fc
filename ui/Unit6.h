#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

#include "search/header_field.h"

namespace plovik {

// The search options window: one check box per header field, all checked at start-up, read by
// the search run before each file. Never saved.
class TForm6 : public QWidget {
  public:
    TForm6();

    FieldSet enabledFields() const;

    void Button1Click();

    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox6;
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox8;
    QCheckBox* CheckBox9;
    QCheckBox* CheckBox10;
    QCheckBox* CheckBox11;
    QCheckBox* CheckBox12;
    QCheckBox* CheckBox13;
    QCheckBox* CheckBox14;
    QCheckBox* CheckBox15;
    QCheckBox* CheckBox16;
    QCheckBox* CheckBox17;
    QPushButton* Button1;
};

}  // namespace plovik
