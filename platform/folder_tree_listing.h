#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_listing_buffer.h"
#include "platform/io_error.h"

namespace plovik {

// A folder of the tree that could not be listed, and why.
struct UnlistedFolder {
    std::string path;  // relative to the tree's top; empty for the top itself
    IoError error;
};

// The plain files of a folder and of every folder below it, listed one folder at a time so that
// a large tree can be listed between other work. The order is the file list's, depth first: a
// folder's own files, then each of its subfolders in turn; names are sorted without regard to
// case, and hidden ones (leading '.') are left out, files and folders alike. A link to a plain
// file counts as a file; a link to a folder is not followed, so the listing never loops and
// never leaves the tree. A file whose full path would be too long for the system is left out.
class FolderTreeListing {
  public:
    // Keeps the files whose bare name passes `keep`.
    using NameFilter = bool (*)(std::string_view name);

    FolderTreeListing(std::string top, NameFilter keep);
    ~FolderTreeListing();

    FolderTreeListing(const FolderTreeListing&) = delete;
    FolderTreeListing& operator=(const FolderTreeListing&) = delete;

    // Lists the next folder; false once every folder is listed.
    bool step();
    bool done() const { return pending_.empty(); }

    // The files listed so far, each as its path relative to the top, parts joined by '/'.
    std::size_t fileCount() const { return files_.size(); }
    std::vector<std::string> takeFiles() { return std::move(files_); }

    const std::vector<UnlistedFolder>& unlisted() const { return unlisted_; }

  private:
    struct Folder;  // a listed folder whose subfolders wait to be opened from it
    // A folder waiting to be listed: its name in its parent folder, and its path from the top.
    struct Pending {
        std::shared_ptr<Folder> parent;
        std::string name;
        std::string path;
    };

    void list(const Pending& folder);
    void addFiles(const std::string& prefix);
    void addFolders(const std::shared_ptr<Folder>& folder, const std::string& prefix);

    std::string top_;
    NameFilter keep_;
    std::vector<Pending> pending_;  // the next to list last
    // The folder being listed, kept from one folder to the next so that a step allocates little.
    FolderEntryBuffer entries_;
    std::vector<std::string_view> fileNames_;
    std::vector<std::string_view> folderNames_;
    std::vector<std::string> files_;
    std::vector<UnlistedFolder> unlisted_;
};

}  // namespace plovik
