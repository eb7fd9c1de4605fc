/*
 * Keeps one combo entry per volume, with each volume's last folder at the same index; each volume
 * starts at its mount point.
 */
#include "ui/drive_combo_box.h"

#include <QSignalBlocker>

#include "ui/name_text.h"

namespace plovik {

DriveComboBox::DriveComboBox(QWidget* parent, std::vector<Volume> volumes)
    : QComboBox(parent), volumes_(std::move(volumes)) {
    for (const Volume& volume : volumes_) {
        addItem(nameText(volumeCaption(volume)));
        lastFolders_.push_back(volume.mountPoint);
    }
}

void DriveComboBox::followFolder(const std::string& folder) {
    // With signals blocked, a selection made to follow the folder list is not taken for a choice
    // of volume.
    const QSignalBlocker blocker(this);
    const std::optional<std::size_t> index = volumeHolding(volumes_, folder);
    setCurrentIndex(index ? static_cast<int>(*index) : -1);
    if (index) {
        lastFolders_[*index] = folder;
    }
}

std::string DriveComboBox::driveFolder() const {
    const int index = currentIndex();
    // When no volume is selected (index -1), the result is an empty string.
    return index >= 0 ? lastFolders_[static_cast<std::size_t>(index)] : std::string();
}

}  // namespace plovik
