#pragma once

class QListWidget;

namespace plovik {

// Gives every line of `list` the same height in pixels, whatever its font asks for.
void setItemHeight(QListWidget& list, int height);

}  // namespace plovik
