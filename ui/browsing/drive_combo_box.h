#pragma once

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "platform/volumes.h"
#include "ui/common/answer_home.h"

namespace plovik {

// The drive box: one line per mounted volume. It follows the folder list, remembering the last
// folder shown on each volume in this run, and a choice of volume leads back to that folder.
class DriveComboBox : public QComboBox {
  public:
    explicit DriveComboBox(QWidget* parent, std::vector<Volume> volumes = {});

    // Takes its lines from `listVolumes`, run on a worker thread (reading the labels may touch a
    // device that stops answering); until it answers the box keeps the lines it has. Where it
    // fails, the root stands for every volume.
    void listInBackground(std::function<std::vector<Volume>()> listVolumes);

    // Replaces the lines without announcing a change, and selects the volume of the folder
    // followed last.
    void setVolumes(std::vector<Volume> volumes);

    // Selects the volume that holds `folder` without announcing a change, and remembers the
    // folder as that volume's last one. A folder on no listed volume leaves the box empty.
    void followFolder(const std::string& folder);

    // The folder to show for the selected volume: its last one in this run, its root at first.
    std::string driveFolder() const;

  private:
    std::vector<Volume> volumes_;
    std::vector<std::string> lastFolders_;
    std::string followed_;
    AnswerHome answers_{*this};
};

}  // namespace plovik
