#pragma once

class QListView;

namespace plovik {

// Gives every line of `list` the same height in pixels, whatever its font asks for.
void setItemHeight(QListView& list, int height);

}  // namespace plovik
