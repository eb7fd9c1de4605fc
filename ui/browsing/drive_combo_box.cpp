/*
 * Keeps the drive box's lines, one per volume, next to a parallel list of the last folder shown on
 * each volume, indexed like the lines. setVolumes rebuilds both lists and reselects the followed
 * folder's volume. followFolder moves the selection and records that volume's last folder, and
 * driveFolder reads it back.
 */
#include "ui/browsing/drive_combo_box.h"

#include <QSignalBlocker>

#include "ui/common/name_text.h"

namespace plovik {

DriveComboBox::DriveComboBox(QWidget* parent, std::vector<Volume> volumes) : QComboBox(parent) {
    setVolumes(std::move(volumes));
}

void DriveComboBox::listInBackground(std::function<std::vector<Volume>()> listVolumes) {
    answers_.runThenAnswer(
        [this, listVolumes = std::move(listVolumes)]() -> std::function<void()> {
            // The volumes are listed on the worker; only setVolumes runs back on the box's thread.
            return [this, volumes = listVolumes()]() mutable { setVolumes(std::move(volumes)); };
        },
        [this](int) {
            // A failed listing leaves a single line, for the root.
            setVolumes({Volume{"/", std::string(), ""}});
        });
}

void DriveComboBox::setVolumes(std::vector<Volume> volumes) {
    // Signals are blocked so that clearing and refilling never emit index changes that would look
    // like a user's choice.
    const QSignalBlocker blocker(this);
    clear();
    volumes_ = std::move(volumes);
    // Each last folder restarts at its volume's mount point, so a new volume list forgets the
    // folders remembered before.
    lastFolders_.clear();
    for (const Volume& volume : volumes_) {
        addItem(nameText(volumeCaption(volume)));
        lastFolders_.push_back(volume.mountPoint);
    }
    followFolder(followed_);
}

void DriveComboBox::followFolder(const std::string& folder) {
    const QSignalBlocker blocker(this);
    followed_ = folder;
    const std::optional<std::size_t> index = volumeHolding(volumes_, folder);
    // An index of -1 leaves nothing selected, and driveFolder then gives an empty string.
    setCurrentIndex(index ? static_cast<int>(*index) : -1);
    if (index) {
        lastFolders_[*index] = folder;
    }
}

std::string DriveComboBox::driveFolder() const {
    const int index = currentIndex();
    return index >= 0 ? lastFolders_[static_cast<std::size_t>(index)] : std::string();
}

}  // namespace plovik
