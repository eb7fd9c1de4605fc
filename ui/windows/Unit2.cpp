/*
 * Only names the working-list window, which holds nothing.
 */
#include "ui/windows/Unit2.h"

namespace plovik {

TForm2::TForm2() {
    setObjectName(QStringLiteral("Form2"));
}

}  // namespace plovik
