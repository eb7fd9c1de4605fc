#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "platform/volumes.h"

namespace plovik {

// The drive box: one line per mounted volume. It follows the folder list, remembering the last
// folder shown on each volume in this run, and a choice of volume leads back to that folder.
class DriveComboBox : public QComboBox {
  public:
    DriveComboBox(QWidget* parent, std::vector<Volume> volumes);

    // Selects the volume that holds `folder` without announcing a change, and remembers the
    // folder as that volume's last one. A folder on no listed volume leaves the box empty.
    void followFolder(const std::string& folder);

    // The folder to show for the selected volume: its last one in this run, its root at first.
    std::string driveFolder() const;

  private:
    std::vector<Volume> volumes_;
    std::vector<std::string> lastFolders_;
};

}  // namespace plovik
