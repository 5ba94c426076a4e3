// How the namespace tree keeps current: it watches the folders of the nodes it has read, and on
// a change message reads again only the nodes whose folders changed.
#include <set>

#include "platform/shell/Locations.h"
#include "shell/ChangeNotifyThread.h"
#include "shell/NameSpaceTree.h"

namespace quarda::shell {

using namespace quarda::platform;
using TTreeNode = TNameSpaceEnumerator::TTreeNode;

namespace {

template <class Visit>
void forEachEnumerated(TTreeNode* node, const Visit& visit)
{
    if (!node || !node->data || !node->data->Enumerated) return;
    visit(node);
    for (auto& child : node->children) forEachEnumerated(child.get(), visit);
}

}  // namespace

std::vector<std::string> TNameSpaceEnumerator::watchPathsOf(const TTreeNode* node) const
{
    const TNodeData& d = *node->data;
    if (!d.AbsolutePidl) {
        // The desktop: its own folder, and the Trash, whose node shows whether it is full.
        return {desktopFolder(), trashFilesFolder()};
    }
    const auto at = resolve(d.AbsolutePidl.get());
    if (!at || at->place == Place::Computer || at->place == Place::Network) return {};
    if (at->place == Place::Desktop) return {desktopFolder(), trashFilesFolder()};
    return {at->path};
}

std::vector<std::string> TNameSpaceEnumerator::WatchedFolders() const { return watched_; }

void TNameSpaceEnumerator::updateWatches()
{
    watchesOutdated_ = true;
    if (watchBatch_ > 0) return;
    watchesOutdated_ = false;
    std::set<std::string> paths;
    forEachEnumerated(RootNode(), [&](TTreeNode* node) {
        for (auto& p : watchPathsOf(node)) paths.insert(std::move(p));
    });
    std::vector<std::string> now(paths.begin(), paths.end());
    if (now == watched_) return;
    watched_ = std::move(now);
    if (watcher_) watcher_->SetFolders(watched_);
}

bool TNameSpaceEnumerator::event(QEvent* event)
{
    if (event->type() == ChangeNotifyEvent::eventType()) {
        if (static_cast<ChangeNotifyEvent*>(event)->message() == kChangeMessage) ChangeMessage();
        return true;
    }
    return QTreeView::event(event);
}

void TNameSpaceEnumerator::ChangeMessage()
{
    if (!autoRefresh_) return;
    // Only the nodes whose folders changed are read again; the places without a folder of their
    // own (the computer's volumes) are cheap and follow mounts, so they are read every time.
    std::vector<QPersistentModelIndex> changed;
    forEachEnumerated(RootNode(), [&](TTreeNode* node) {
        const auto paths = watchPathsOf(node);
        bool outdated = paths.empty() || paths.size() != node->stamps.size();
        for (std::size_t i = 0; !outdated && i < paths.size(); ++i)
            outdated = node->stamps[i].outdatedBy(FolderStamp::of(paths[i]));
        if (outdated) changed.emplace_back(model_->indexOf(node));
    });
    const WatchBatch batch(this);
    for (const auto& index : changed)
        if (TTreeNode* node = model_->nodeOf(index); node && index.isValid() && node->data->Enumerated)
            refreshOne(node);
}

}  // namespace quarda::shell
