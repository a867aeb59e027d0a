/*
 * Keeps an ordered list of owned children and sends the tree events as they join and leave. Taking
 * a child out of the middle leaves a null slot, a blank, so its later siblings keep their slot
 * numbers; code that uses a child index as a slot calls settle() first. Additions link the child
 * through attach() and then send events, while removals send events first and unlink last through
 * detachSlot(). Listeners may change the tree or release the container, so the links are checked
 * again after events, and loops run over copies that hold Refs. The shared buffers have no lock,
 * so calls must stay on one thread.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cstdio>

#include "platform/display/Stage.h"

namespace vh {

namespace {

// Shared by every frame-hook iteration: nested iterations stack their snapshots on top of
// each other, so once it has grown no frame allocates.
std::vector<Ref<DisplayObject>>& snapshotBuffer() {
    static std::vector<Ref<DisplayObject>> buffer;
    return buffer;
}

// The subtrees that "onStage" and "offStage" go to, for every addition and removal: nested
// ones (listeners adding or removing objects) stack up on top, read by index, so a warm
// addition or removal allocates nothing for them.
std::vector<Ref<DisplayObject>>& subtreeBuffer() {
    static std::vector<Ref<DisplayObject>> buffer;
    return buffer;
}

void reportIndex(const char* what, int index, int size) {
    std::fprintf(stderr, "display: %s: index %d out of range 0..%d; ignored\n", what, index, size);
}

}  // namespace

// Children can outlive the container through Refs held elsewhere, so their raw parent and stage
// pointers are cleared here. No removal events are sent.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : children_) {
        if (!c) continue;
        c->setParentLink(nullptr);
        c->setStageRecursive(nullptr);
    }
}

void DisplayObjectContainer::collectSubtree(const Ref<DisplayObject>& obj, std::vector<Ref<DisplayObject>>& out) {
    out.push_back(obj);
    if (const auto* kids = obj->childList())
        for (const auto& k : *kids) collectSubtree(k, out);
}

// With a stage given, the event reaches only objects still on that stage; with null, those still
// on any stage. The check is made just before each dispatch, so an object that an earlier listener
// took off is skipped.
void DisplayObjectContainer::sendToSubtree(const Ref<DisplayObject>& root, Event& event, const Stage* stage) {
    auto& buffer = subtreeBuffer();
    const std::size_t base = buffer.size();
    // Drops this call's entries on every way out, an exception included, so an enclosing call
    // finds its own range on top again.
    struct Unwind {
        std::vector<Ref<DisplayObject>>& buffer;
        std::size_t base;
        ~Unwind() { buffer.resize(base); }
    } unwind{buffer, base};
    collectSubtree(root, buffer);
    const std::size_t end = buffer.size();
    for (std::size_t i = base; i < end; ++i) {
        DisplayObject* o = buffer[i].get();
        if (stage ? o->stage_ == stage : o->stage_ != nullptr) o->dispatchEvent(event);
    }
}

Ref<DisplayObject> DisplayObjectContainer::addChild(Ref<DisplayObject> child) {
    // A child already here moves to the top, whose index is one less than the count because no
    // slot is added.
    if (child && child->parent_ == this) return addChildAt(child, numChildren() - 1);
    return addChildAt(std::move(child), numChildren());
}

Ref<DisplayObject> DisplayObjectContainer::addChildAt(Ref<DisplayObject> child, int index) {
    if (!child) return nullptr;
    bool cycle = false;
    // Walks from this container up to the root; meeting the child on the way means it is this
    // container or one of its ancestors.
    for (const DisplayObject* o = this; o; o = o->parent_) cycle = cycle || o == child.get();
    if (cycle) {
        std::fprintf(stderr, "display: addChild: an object cannot be added to itself or to a descendant\n");
        return nullptr;
    }
    // Reordering within the same parent sends no tree events.
    if (child->parent_ == this) {
        setChildIndex(child.get(), index);
        return child;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    if (child->parent_) return child;  // a "removed" listener put it somewhere else
    // The index is checked against the list as it stands after the removal events, whose listeners
    // may have changed the count.
    if (!attach(child, index)) return nullptr;
    // A listener of the tree events may release this container: after them only the
    // child (held here) and the stage are read.
    std::weak_ptr<const void> life = lifeline();
    Event added(DisplayEvents::ADDED, true);
    child->dispatchEvent(added);
    if (life.expired()) return child;
    Stage* stage = stage_;
    // A listener of the first event may have taken the child off the stage again, in which case
    // the second event is not sent.
    if (stage && child->stage_ == stage) {
        Event onStage(DisplayEvents::ON_STAGE);
        sendToSubtree(child, onStage, stage);
    }
    return child;
}

bool DisplayObjectContainer::attach(const Ref<DisplayObject>& child, int index) {
    int n = numChildren();
    if (index < 0 || index > n) {
        reportIndex("addChildAt", index, n);
        return false;
    }
    if (index == n) {
        // Appending needs no settling: the blanks below keep their places.
        child->slotInParent_ = children_.size();
        children_.push_back(child);
    } else {
        // With the blanks gone, index and slot are the same number; the children from the
        // insertion point up then need new slot numbers.
        settle();
        children_.insert(children_.begin() + index, child);
        renumberFrom(static_cast<std::size_t>(index));
    }
    child->setParentLink(this);
    child->setStageRecursive(stage_);
    touch();
    return true;
}

Ref<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    if (!holds(child)) return nullptr;
    // The stored slot is used directly, so no search or settling is needed. The Ref is passed by
    // value and keeps the child alive through its listeners.
    return removeFound(children_[child->slotInParent_]);
}

Ref<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        reportIndex("removeChildAt", index, numChildren() - 1);
        return nullptr;
    }
    settle();
    return removeFound(children_[index]);
}

Ref<DisplayObject> DisplayObjectContainer::removeFound(Ref<DisplayObject> child) {
    // A listener of the removal events that moves the child elsewhere (or removes it again)
    // must not start its removal events over.
    if (child->leaving_) return detachSlot(child->slotInParent_);
    // The child is still linked while its events run, so the bubbling one passes through this
    // container and its ancestors.
    child->leaving_ = true;
    std::weak_ptr<const void> life = lifeline();
    Event removed(DisplayEvents::REMOVED, true);
    child->dispatchEvent(removed);
    if (!life.expired() && stage_ && child->stage_ == stage_) {
        Event offStage(DisplayEvents::OFF_STAGE);
        sendToSubtree(child, offStage, nullptr);
    }
    child->leaving_ = false;
    // Listeners may have moved or removed the child meanwhile, or released this container
    // (whose destructor let the child go).
    if (life.expired()) return child;
    if (!holds(child.get())) return child;
    // The slot is read again because listeners may have shifted it.
    return detachSlot(child->slotInParent_);
}

Ref<DisplayObject> DisplayObjectContainer::detachAt(int index) {
    settle();
    return detachSlot(static_cast<std::size_t>(index));
}

// Unlinks without events. The last slot is never left blank, which lets attach() append at the
// end. With five children, removing slots 1 and 2 leaves two blanks (4 < 5); removing slot 3 makes
// three (6 >= 5), so the list closes up and the two left get slots 0 and 1.
Ref<DisplayObject> DisplayObjectContainer::detachSlot(std::size_t slot) {
    Ref<DisplayObject> child = std::move(children_[slot]);
    if (slot + 1 == children_.size()) {
        children_.pop_back();
        while (!children_.empty() && !children_.back()) {
            children_.pop_back();
            --blanks_;
        }
    } else {
        ++blanks_;
        if (blanks_ * 2 >= children_.size()) closeBlanks();
    }
    child->setParentLink(nullptr);
    child->setStageRecursive(nullptr);
    touch();
    return child;
}

void DisplayObjectContainer::closeBlanks() const {
    std::erase(children_, nullptr);
    blanks_ = 0;
    renumberFrom(0);
}

void DisplayObjectContainer::renumberFrom(std::size_t first) const {
    for (std::size_t i = first; i < children_.size(); ++i) children_[i]->slotInParent_ = i;
}

// Both ends are inclusive and a negative endIndex means the last child: of five children, (1, 3)
// leaves the first and the last.
void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    int last = endIndex < 0 ? numChildren() - 1 : endIndex;
    // The default range of an empty container is empty, not an error.
    if (numChildren() == 0 && beginIndex == 0 && endIndex < 0) return;
    if (beginIndex < 0 || last >= numChildren()) {
        reportIndex("removeChildren", beginIndex < 0 ? beginIndex : last, numChildren() - 1);
        return;
    }
    if (last < beginIndex) return;
    settle();
    // Copied first, since each removal can shift slots and run listeners; a child that has already
    // left by its turn is ignored by removeChild().
    std::vector<Ref<DisplayObject>> doomed(children_.begin() + beginIndex, children_.begin() + (last + 1));
    for (const auto& c : doomed) removeChild(c.get());
}

Ref<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        reportIndex("getChildAt", index, numChildren() - 1);
        return nullptr;
    }
    settle();
    return children_[index];
}

Ref<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    // The loop reads every entry, so there must be no blanks. Among equal names the bottom child
    // wins.
    settle();
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    if (!holds(child)) return -1;
    settle();
    return static_cast<int>(child->slotInParent_);
}

// The index is the position in the finished list: moving A in A, B, C, D to 2 gives B, C, A, D.
// Slots below the smaller of the two positions do not change.
void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    if (index < 0 || index >= numChildren()) {
        reportIndex("setChildIndex", index, numChildren() - 1);
        return;
    }
    Ref<DisplayObject> c = std::move(children_[from]);
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(c));
    renumberFrom(static_cast<std::size_t>(std::min(from, index)));
    touch();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    // Both lookups settle the list, so the two indices use the same numbering.
    int i = getChildIndex(a), j = getChildIndex(b);
    if (i < 0 || j < 0) return;
    swapChildrenAt(i, j);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    int n = numChildren();
    if (a < 0 || a >= n || b < 0 || b >= n) {
        reportIndex("swapChildrenAt", (a < 0 || a >= n) ? a : b, n - 1);
        return;
    }
    settle();
    std::swap(children_[a], children_[b]);
    children_[a]->slotInParent_ = static_cast<std::size_t>(a);
    children_[b]->slotInParent_ = static_cast<std::size_t>(b);
    touch();
}

// Climbs from the object to the root instead of searching the subtree; the container counts as
// containing itself, and null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void DisplayObjectContainer::forEachChildSnapshot(void (*fn)(DisplayObject&)) {
    auto& buf = snapshotBuffer();
    std::size_t base = buf.size();
    settle();
    std::size_t n = children_.size();
    buf.insert(buf.end(), children_.begin(), children_.end());
    for (std::size_t i = 0; i < n; ++i) {
        // Moved into a local because a nested iteration may reallocate the buffer; the local also
        // keeps the child alive during the call.
        Ref<DisplayObject> c = std::move(buf[base + i]);
        // Children that left during the pass are skipped, and ones added during it wait for the
        // next pass.
        if (c->parent_ == this) fn(*c);
    }
    buf.resize(base);
}

void DisplayObjectContainer::advanceTimelines() {
    forEachChildSnapshot([](DisplayObject& c) { c.advanceTimelines(); });
}

void DisplayObjectContainer::runFrameScripts() {
    forEachChildSnapshot([](DisplayObject& c) { c.runFrameScripts(); });
}

}  // namespace vh
