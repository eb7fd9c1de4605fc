#include "search/library/folder_watch.h"

#include <algorithm>

namespace plovik {

WatchedFolder::Shard& WatchedFolder::shardOf(std::string_view name) {
    return shards_[NameHash()(name) % kShards];
}

const WatchedFolder::Shard& WatchedFolder::shardOf(std::string_view name) const {
    return shards_[NameHash()(name) % kShards];
}

std::optional<FileIdentity> WatchedFolder::unchanged(std::string_view name) const {
    if (!hearing_.load(std::memory_order_acquire)) {
        return std::nullopt;
    }
    const Shard& shard = shardOf(name);
    const std::lock_guard lock(shard.mutex);
    const auto found = shard.identities.find(name);
    return found != shard.identities.end() ? std::optional(found->second) : std::nullopt;
}

// Read under the lock that a change of this name takes: either the change is taken after the
// identity is kept, and drops it, or the moment has moved on and it is not kept.
void WatchedFolder::lookedUp(std::string_view name, const FileIdentity& identity, Moment began) {
    Shard& shard = shardOf(name);
    const std::lock_guard lock(shard.mutex);
    if (hearing_.load(std::memory_order_acquire) &&
        heard_.load(std::memory_order_acquire) == began) {
        shard.identities.insert_or_assign(std::string(name), identity);
    }
}

void WatchedFolder::changed(std::string_view name) {
    Shard& shard = shardOf(name);
    const std::lock_guard lock(shard.mutex);
    if (const auto found = shard.identities.find(name); found != shard.identities.end()) {
        shard.identities.erase(found);
    }
}

void WatchedFolder::forgetAll() {
    for (Shard& shard : shards_) {
        const std::lock_guard lock(shard.mutex);
        shard.identities.clear();
    }
}

void WatchedFolder::endHearing() {
    hearing_.store(false, std::memory_order_release);
    forgetAll();
}

// A folder is known by its device and inode, whatever path names it now: its own times change
// with every file made in it.
std::shared_ptr<WatchedFolder> FolderWatch::watch(const OpenFolder& folder,
                                                  const FileIdentity& identity) {
    const std::lock_guard lock(mutex_);
    if (!changes_) {
        changes_.emplace();
    }
    takeChanges();
    const auto known =
        std::find_if(folders_.begin(), folders_.end(), [&identity](const auto& watched) {
            return watched->device_ == identity.device && watched->inode_ == identity.inode;
        });
    if (known != folders_.end()) {
        folders_.splice(folders_.begin(), folders_, known);
        return folders_.front();
    }
    const std::optional<FolderChanges::Watch> watch = changes_->watch(folder);
    if (!watch) {
        return nullptr;
    }
    folders_.push_front(std::make_shared<WatchedFolder>(*watch, identity.device, identity.inode));
    if (folders_.size() > kMostFolders) {
        letGo(std::prev(folders_.end()));
    }
    return folders_.front();
}

void FolderWatch::takeChanges() {
    const std::vector<FolderChanges::Change> changes = changes_->drain();
    if (changes.empty()) {
        return;
    }
    for (const std::shared_ptr<WatchedFolder>& folder : folders_) {
        folder->take();
    }
    for (const FolderChanges::Change& change : changes) {
        hear(change);
    }
}

// A change of the folder itself (moved, removed, unmounted, its mode) leaves nothing sure: the
// folder is watched anew when next searched, and its files looked up again.
void FolderWatch::hear(const FolderChanges::Change& change) {
    using Of = FolderChanges::Change::Of;
    if (change.of == Of::kAll) {
        for (const std::shared_ptr<WatchedFolder>& folder : folders_) {
            folder->forgetAll();
        }
        return;
    }
    const auto folder = std::find_if(folders_.begin(), folders_.end(), [&change](const auto& f) {
        return f->watch_ == change.watch;
    });
    if (folder == folders_.end()) {
        return;
    }
    if (change.of == Of::kFolder) {
        letGo(folder);
    } else {
        (*folder)->changed(change.name);
    }
}

void FolderWatch::letGo(std::list<std::shared_ptr<WatchedFolder>>::iterator folder) {
    (*folder)->endHearing();
    changes_->unwatch((*folder)->watch_);
    folders_.erase(folder);
}

}  // namespace plovik
