#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/file_identity.h"
#include "platform/folder_changes.h"
#include "platform/open_folder.h"

namespace plovik {

// One watched folder's files as last looked up, each while the folder was watched already and
// with no change of it heard since: such a file is as it was then, with no need to look it up
// again. Judges on many threads read and write it.
class WatchedFolder {
  public:
    // When a look-up began, to be handed to `lookedUp` with what it found.
    using Moment = std::uint64_t;
    Moment now() const { return heard_.load(std::memory_order_acquire); }

    // The identity `name` had when last looked up, unless a change may have come since.
    std::optional<FileIdentity> unchanged(std::string_view name) const;
    // `name` had `identity` at a look-up that began at `began`. Kept only when no changes were
    // taken since it began: one of them could be of this file, made after the look-up.
    void lookedUp(std::string_view name, const FileIdentity& identity, Moment began);

    WatchedFolder(FolderChanges::Watch watch, std::uint64_t device, std::uint64_t inode)
        : watch_(watch), device_(device), inode_(inode) {}

  private:
    friend class FolderWatch;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };
    // Judges on many threads look names up at once: one lock for all would be contended.
    struct Shard {
        mutable std::mutex mutex;
        std::unordered_map<std::string, FileIdentity, NameHash, std::equal_to<>> identities;
    };
    static constexpr std::size_t kShards = 64;

    Shard& shardOf(std::string_view name);
    const Shard& shardOf(std::string_view name) const;
    // By the watch, on a run's thread: changes are taken after `take`, which makes every look-up
    // begun before them too old to be kept.
    void take() { heard_.fetch_add(1, std::memory_order_acq_rel); }
    void changed(std::string_view name);
    void forgetAll();
    void endHearing();

    const FolderChanges::Watch watch_;
    const std::uint64_t device_;
    const std::uint64_t inode_;
    std::atomic<Moment> heard_ = 0;  // how often changes were taken
    std::atomic<bool> hearing_ = true;
    std::array<Shard, kShards> shards_;
};

// The folders that a window's runs searched, watched while the window is open, so that a search
// of an unchanged folder looks up no file. What was noted is taken on the run's thread before its
// turns begin: a change made before then is heard, and its file looked up again.
class FolderWatch {
  public:
    // Folders watched at most; the one searched longest ago is let go first.
    static constexpr std::size_t kMostFolders = 8;

    FolderWatch() = default;

    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Takes the changes heard since the last call and watches `folder` (whose identity is
    // `identity`) from now on. Empty when the folder cannot be watched (the user's limit of
    // watches): its files are then looked up as without a watch.
    std::shared_ptr<WatchedFolder> watch(const OpenFolder& folder, const FileIdentity& identity);

  private:
    void takeChanges();
    void hear(const FolderChanges::Change& change);
    void letGo(std::list<std::shared_ptr<WatchedFolder>>::iterator folder);

    std::mutex mutex_;
    std::optional<FolderChanges> changes_;  // opened by the first run, off the window's thread
    std::list<std::shared_ptr<WatchedFolder>> folders_;  // the one searched last first
};

}  // namespace plovik
