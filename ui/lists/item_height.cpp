/*
 * Fixes the height of a list's lines with a delegate that keeps the style's width but replaces its
 * height.
 */
#include "ui/lists/item_height.h"

#include <QListView>
#include <QStyledItemDelegate>

namespace plovik {
namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
  public:
    FixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

  private:
    int height_;
};

}  // namespace

void setItemHeight(QListView& list, int height) {
    // Parented to the list, the delegate is freed along with it.
    list.setItemDelegate(new FixedHeightDelegate(height, &list));
    // Every line now has the same height, so the view may size them all as one.
    list.setUniformItemSizes(true);
}

}  // namespace plovik
