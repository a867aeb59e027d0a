#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace vh {

// A display object with children, drawn bottom (index 0) to top.
//
// Adding a child that has another parent removes it from there first (with its "removed"
// events). Indices out of range are reported on stderr and ignored (null results), never
// crash. All operations may be called from listeners, including listeners of the tree
// events of the same operation; the frame hooks iterate over a snapshot of the children.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    // Returns the child (null when it was null or is this object or one of its ancestors).
    Ref<DisplayObject> addChild(Ref<DisplayObject> child);
    // index 0..numChildren(); a child already here moves to index (as setChildIndex).
    Ref<DisplayObject> addChildAt(Ref<DisplayObject> child, int index);
    // Returns the removed child, null when it is not a child of this container.
    Ref<DisplayObject> removeChild(const DisplayObject* child);
    Ref<DisplayObject> removeChildAt(int index);
    // Removes children beginIndex..endIndex (inclusive; endIndex < 0 means the last).
    void removeChildren(int beginIndex = 0, int endIndex = -1);

    int numChildren() const { return static_cast<int>(children_.size() - blanks_); }
    Ref<DisplayObject> getChildAt(int index) const;
    // The first child of that name, bottom first; null when there is none.
    Ref<DisplayObject> getChildByName(const std::string& name) const;
    // getChildByName cast to T; null when missing or of another class.
    template <class T>
    Ref<T> getChild(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // True for this object itself and for any descendant.
    bool contains(const DisplayObject* obj) const;
    const std::vector<Ref<DisplayObject>>& children() const {
        settle();
        return children_;
    }

    bool pointerChildren() const { return pointerChildren_; }
    void setPointerChildren(bool v) { pointerChildren_ = v; }

    // Recurse over a snapshot of the children; a child removed meanwhile is skipped. No
    // allocation once the shared snapshot buffer is warm.
    void advanceTimelines() override;
    void runFrameScripts() override;

    const std::vector<Ref<DisplayObject>>* childList() const override {
        settle();
        return &children_;
    }

protected:
    // Calls fn(child) for each child of a snapshot, bottom first, skipping children that
    // left this container meanwhile. fn may change the tree. Allocates nothing once warm.
    void forEachChildSnapshot(void (*fn)(DisplayObject&));

private:
    static void collectSubtree(const Ref<DisplayObject>& obj, std::vector<Ref<DisplayObject>>& out);
    // Sends `event` to every object of root's subtree, collected before the first call (so
    // listeners changing the tree do not change who gets it), that is on `stage`, or on any
    // stage when it is null. Nested calls share one buffer: a warm call allocates nothing.
    static void sendToSubtree(const Ref<DisplayObject>& root, Event& event, const Stage* stage);
    bool attach(const Ref<DisplayObject>& child, int index);
    Ref<DisplayObject> detachAt(int index);
    Ref<DisplayObject> detachSlot(std::size_t slot);
    Ref<DisplayObject> removeFound(Ref<DisplayObject> child);
    // Whether child is still in its recorded slot here.
    bool holds(const DisplayObject* child) const {
        return child && child->parent_ == this && child->slotInParent_ < children_.size() &&
               children_[child->slotInParent_].get() == child;
    }
    // Closes the blanks left by removals, keeping the children's order, and renumbers them.
    void settle() const {
        if (blanks_) closeBlanks();
    }
    void closeBlanks() const;
    void renumberFrom(std::size_t first) const;

    // Removing a child by itself blanks its slot instead of shifting every child above it,
    // so that ending thousands of children one after another costs each a constant time.
    // Every reader by index or of the whole list settles the blanks first (once, in linear
    // time); they are also closed once they make half of the list.
    mutable std::vector<Ref<DisplayObject>> children_;
    mutable std::size_t blanks_ = 0;
    bool pointerChildren_ = true;
};

}  // namespace vh
