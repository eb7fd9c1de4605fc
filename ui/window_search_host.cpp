#include "ui/window_search_host.h"

#include <QApplication>

#include "platform/shift_jis_codec.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"
#include "ui/Unit6.h"
#include "ui/name_items.h"
#include "ui/result_search.h"

namespace plovik {

WindowSearchHost::WindowSearchHost(TForm1& form1, TForm2& form2, TForm4& form4, TForm6& form6)
    : form1_(form1), form2_(form2), form4_(form4), form6_(form6) {}

std::string WindowSearchHost::currentFolder() {
    return form1_.DirectoryListBox1->folder();
}

std::vector<std::string> WindowSearchHost::folderFiles() {
    return form1_.FileListBox1->names();
}

bool WindowSearchHost::narrowMode() {
    return form1_.CheckBox1->isChecked();
}

std::vector<std::string> WindowSearchHost::results() {
    return itemNames(*form1_.ListBox1);
}

void WindowSearchHost::clearResults() {
    form1_.ListBox1->clear();
}

void WindowSearchHost::appendResult(const std::string& name) {
    // Nothing is read for the tooltip now; the line keeps how its file was searched.
    QListWidgetItem* item = newNameItem(name);
    rememberSearch(*item, searchKey(), enabledFields());
    form1_.ListBox1->addItem(item);
}

std::optional<std::string> WindowSearchHost::searchKey() {
    const QString text = form1_.Edit1->text();
    if (text != keyText_) {
        keyText_ = text;
        key_ = sjis::fromUtf8(text.toStdString());
    }
    return key_;
}

FieldSet WindowSearchHost::enabledFields() {
    return form6_.enabledFields();
}

void WindowSearchHost::processEvents() {
    form4_.showProgressWhenDue();
    QCoreApplication::processEvents();
}

// The hourglass overrides every control's own cursor (the edit box's I-beam too), and shows at
// once wherever the pointer rests, without waiting for it to enter another control.
void WindowSearchHost::showProgress() {
    form4_.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

// What the label last held is seen before the window goes.
void WindowSearchHost::hideProgress() {
    form4_.showProgressNow();
    QApplication::restoreOverrideCursor();
    form4_.hide();
}

void WindowSearchHost::setProgressText(const std::string& text) {
    form4_.setProgressText(QString::fromStdString(text));
}

void WindowSearchHost::setWorkingList(const std::vector<std::string>& names) {
    form2_.setWorkingList(names);
}

}  // namespace plovik
