#pragma once

class QWidget;

namespace plovik {

// The width a caption control (label, button, check box) has for its text: its box less what the
// style draws beside the text, such as a check box's square.
int captionRoom(const QWidget& control);

// The boxes are those of the design, made for a font that the fallback fonts only nearly match,
// and this style draws a wider check box square: a caption that would be cut gets its font
// narrowed, just enough, and no other caption changes.
void fitCaptions(QWidget& window);

}  // namespace plovik
