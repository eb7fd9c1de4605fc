#pragma once

#include <QImage>

namespace plovik {

// The program's icon, drawn here: 32 by 32 pixels in 16 colours, the name in three coloured
// lines (blue, red, green) on a yellow ground.
QImage plovikIconImage();

}  // namespace plovik
